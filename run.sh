#!/usr/bin/env bash
# Installs what is missing, builds the program and the radio simulator (not the tests: they can
# wait) and starts the program against its built-in simulator. Arguments go to the program
# (e.g. IC-756PROIII).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty)."
  echo "Run this from a desktop session, or try: xvfb-run -a ./run.sh"
  exit 1
fi
echo "Building VELDRIN and its radio simulator (the first build takes a few minutes; later ones only seconds)..."
./scripts/build.sh build -- veldrin veldrin-radio-sim
exec build/src/veldrin --demo "$@"
