#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program: the tests can wait) and starts
# it against its built-in radio simulator. Arguments go to the program (e.g. IC-756PROIII).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty)."
  echo "Run this from a desktop session, or try: xvfb-run -a ./run.sh"
  exit 1
fi
echo "Building VELDRIN (the first build takes a few minutes; later ones only seconds)..."
./scripts/build.sh build -- veldrin
exec build/src/veldrin --demo "$@"
