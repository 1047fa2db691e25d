#!/usr/bin/env bash
# The code's style as CI checks it: no file in the repository holds a merge's conflict markers,
# every C++ source in the repository is formatted as .clang-format says, and clang-tidy, with the checks that .clang-tidy chooses, finds nothing in the
# project's own sources (the build folder's generated sources are not the project's).
# Usage: tests/style/check.sh <build folder with compile_commands.json> [jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: $0 <build folder> [jobs]}
jobs=${2:-$(nproc)}

# A conflict left in a file that the compiler never reads (a document, a script's data) shows
# nowhere else.
if git grep -InE '^(<{7}|>{7}) '; then
  echo "style: the lines above are a merge's conflict markers" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "style: the files above are not formatted as .clang-format says (clang-format -i fixes them)" >&2
  exit 1
fi

# run-clang-tidy checks every file of the compilation database that the pattern matches; headers
# are checked through them, as .clang-tidy's HeaderFilterRegex says.
root=$(pwd)
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet "^$root/(platform|game|drawlib|designer|tools|tests|bench|fuzz)/" \
    > "$build/clang-tidy.log" 2>&1; then
  grep -E '(error|warning):' "$build/clang-tidy.log" | sort -u >&2 || cat "$build/clang-tidy.log" >&2
  echo "style: clang-tidy found the above (whole log in $build/clang-tidy.log)" >&2
  exit 1
fi
echo "style: ${#sources[@]} sources formatted as .clang-format says; clang-tidy finds nothing"
