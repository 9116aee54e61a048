#!/usr/bin/env bash
# Every C++ file of the tree follows .clang-format.
# Usage: format_check.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
existing=()
for f in "${files[@]}"; do [[ -f $f ]] && existing+=("$f"); done
if ! clang-format --dry-run --Werror "${existing[@]}"; then
  echo "the files above do not follow .clang-format; clang-format -i FILE mends them"
  exit 1
fi
echo "${#existing[@]} files follow .clang-format"
