#!/usr/bin/env bash
# Configures and builds into build/ (or $LULLORA_BUILD_DIR), incrementally.
#   scripts/build.sh [target ...]    (no target: everything)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${LULLORA_BUILD_DIR:-build}"
mkdir -p "$build_dir"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release > "$build_dir/configure.log" 2>&1 \
    || { cat "$build_dir/configure.log"; exit 1; }

targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
