#!/usr/bin/env bash
# Applies the repository's .clang-format to every C++ file, or with --check fails on the first
# file that differs (the test command runs the check).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find app engine src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
if [[ ${1:-} == --check ]]; then
    clang-format --dry-run -Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
