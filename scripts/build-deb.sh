#!/usr/bin/env bash
# Builds the Debian package of VELDRIN and checks it with lintian:
#   ./scripts/build-deb.sh        writes ./veldrin_<version>_<arch>.deb
# Install it with: sudo apt install ./veldrin_*.deb
# It builds in build-deb/ (the programs only, no tests) with Debian's hardening flags and lets
# dpkg-shlibdeps find the libraries the package depends on. The package's maintainer field comes
# from VELDRIN_PACKAGE_MAINTAINER="Name <e-mail>" when that is set.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --package

dir=build-deb
options=()
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ -n ${VELDRIN_PACKAGE_MAINTAINER:-} ]]; then
  options+=("-DVELDRIN_PACKAGE_MAINTAINER=$VELDRIN_PACKAGE_MAINTAINER")
fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELDRIN_BUILD_TESTS=OFF -DVELDRIN_SANITIZE=OFF "${options[@]}" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/veldrin_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/veldrin_*.deb)
mv "$deb" .
deb=$(basename "$deb")

echo "Built $deb:"
dpkg-deb --field "$deb"
echo "lintian:"
lintian --fail-on error --info "$deb"
echo "Install it with: sudo apt install ./$deb"
