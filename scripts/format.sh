#!/usr/bin/env bash
# Formats every C++ file of the tree with Debian's clang-format and the
# committed .clang-format.
#   scripts/format.sh           formats the files in place
#   scripts/format.sh --check   only lists the files that differ, and fails if any does
set -euo pipefail
cd "$(dirname "$0")/.."

format="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(find source tests tools benchmarks -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "${1:-}" = "--check" ]; then
    unformatted=()
    for file in "${files[@]}"; do
        "$format" --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "These files are not formatted with the committed .clang-format:"
        printf '  %s\n' "${unformatted[@]}"
        echo "Format them with: scripts/format.sh"
        exit 1
    fi
    echo "All ${#files[@]} C++ files are formatted"
    exit 0
fi

"$format" --style=file -i "${files[@]}"
