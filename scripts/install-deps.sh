#!/usr/bin/env bash
# Installs the Debian packages VELDRIN needs to build, test and run, skipping those already present.
#   scripts/install-deps.sh             for building, testing and running
#   scripts/install-deps.sh --package   also for building the Debian package (scripts/build-deb.sh)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
  libgl-dev libgtest-dev libgmock-dev
  fonts-dejavu-core socat libhamlib-utils xvfb xauth clang-format git
  pulseaudio pulseaudio-utils trayer xdotool
  chirp
  python3 desktop-file-utils appstream groff-base
  # flrig and fldigi: the peers of the flrig XML-RPC server, to record their exchanges again
  # (scripts/xmlrpc-proxy.py, tests/flrig/README.md) and to try fldigi against VELDRIN by hand.
  flrig fldigi
)
if [[ ${1:-} == --package ]]; then
  # CPack's dependency search needs file and dpkg-shlibdeps (dpkg-dev); lintian checks the result.
  packages+=(dpkg-dev file lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
