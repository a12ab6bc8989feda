#!/usr/bin/env bash
# Installs what is missing, builds, and starts VELDRIN against its built-in radio simulator.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
if [[ ! -x build/src/veldrin ]]; then
  echo "The main window is not built yet. What you can run now:"
  echo "  build/sim/veldrin-radio-sim --model IC-7000    (a CI-V radio on a pseudo-terminal)"
  echo "  ./test.sh                                       (every test)"
  exit 0
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty)."
  echo "Run this from a desktop session, or try: xvfb-run -a ./run.sh"
  exit 1
fi
exec build/src/veldrin --demo "$@"
