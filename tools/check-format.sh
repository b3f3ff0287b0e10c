#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what clang-format makes of it
# with the project's .clang-format (the files git knows, or, without git,
# those of the source folders).
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests tools \( -name '*.cpp' -o -name '*.h' \) -type f)
fi
((${#files[@]})) || { echo "clang-format: no C++ files found" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as formatted"
