#!/usr/bin/env bash
# Configures and builds into build/ (or $LULLORA_BUILD_DIR), incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${LULLORA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" > "$build_dir.configure.log" 2>&1 \
    || { cat "$build_dir.configure.log"; exit 1; }
cmake --build "$build_dir" -j "$(nproc)"
