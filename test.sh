#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors and runs every
# test; then builds the logic, simulator, integration and sound tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them again. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen

# The sound tests play into and record from a sound server of their own, stopped again however
# the run ends; without it they would be skipped, so here they must find it.
sound_dir=$(mktemp -d "${TMPDIR:-/tmp}/veldrin-sound.XXXXXX")
trap './scripts/sound-server.sh stop "$sound_dir"' EXIT
PULSE_SERVER=$(./scripts/sound-server.sh start "$sound_dir")
export PULSE_SERVER VELDRIN_SOUND_SERVER=required
# The notification-area tests start Xvfb and trayer themselves; install-deps.sh has put them here.
export VELDRIN_DESKTOP=required

./scripts/build.sh build -DVELDRIN_WERROR=ON -DVELDRIN_SANITIZE=OFF -DVELDRIN_BUILD_TESTS=ON
(cd build && ctest --output-on-failure --timeout 300 -j "$(nproc)")

./scripts/build.sh build-asan -DVELDRIN_WERROR=ON -DVELDRIN_SANITIZE=ON -DVELDRIN_BUILD_TESTS=ON -- unit_tests sim_tests integration_tests sound_tests xmlrpc_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
(cd build-asan && ctest --output-on-failure --timeout 300 -j "$(nproc)" -R '^(unit_tests|sim_tests|integration_tests|sound_tests|xmlrpc_tests)\.')
