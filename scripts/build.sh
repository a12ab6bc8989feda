#!/usr/bin/env bash
# Configures and builds VELDRIN.
#   scripts/build.sh                          ./build, everything
#   scripts/build.sh DIR [CMAKE ARGS] [-- TARGETS]
# CMake arguments are applied at every call; without them an existing build keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake_args=()
targets=()
while (($#)); do
  if [[ $1 == -- ]]; then
    shift
    targets=("$@")
    break
  fi
  cmake_args+=("$1")
  shift
done
if [[ ! -f $dir/build.ninja || ${#cmake_args[@]} -gt 0 ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null
fi
if ((${#targets[@]})); then
  cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$dir" -j "$(nproc)"
fi
