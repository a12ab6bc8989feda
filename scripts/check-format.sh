#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if ((${#unformatted[@]})); then
  echo "Not formatted (run: clang-format -i <file>):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "Formatting: all $(git ls-files '*.cpp' '*.h' | wc -l) C++ files follow .clang-format"
