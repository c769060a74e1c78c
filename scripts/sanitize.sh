#!/usr/bin/env bash
# Builds and runs the tests once more under the sanitizers:
#  - every unit test under AddressSanitizer with UndefinedBehaviorSanitizer
#    (Debug build in build-asan);
#  - the tests whose code crosses threads (display queue, editor notes,
#    parameters, the signal chain, the room's tail worker) under ThreadSanitizer
#    (build-tsan).
# Any finding fails the run. scripts/test.sh calls this after the main tests.
set -euo pipefail
cd "$(dirname "$0")/.."

asan_dir="${LULLORA_ASAN_DIR:-build-asan}"
tsan_dir="${LULLORA_TSAN_DIR:-build-tsan}"
jobs="$(nproc)"

# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

configure() {
    local dir="$1"
    shift
    mkdir -p "$dir"
    cmake -S . -B "$dir" -DLULLORA_BUILD_BENCHMARKS=OFF ${LULLORA_CMAKE_OPTIONS:-} "$@" > "$dir/configure.log" 2>&1 \
        || { cat "$dir/configure.log"; exit 1; }
}

# The host tool tests, the validate runs and the window snapshots start the
# host tool and load the bundles; under the sanitizers they would mostly repeat
# the in-process tests at several times the cost (and JUCE's bundled LV2 host
# library leaks).
host_tool_tests='^(HostTool\.|validate_|WindowSnapshot\.)'

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: all unit tests (${asan_dir})"
configure "$asan_dir" -DCMAKE_BUILD_TYPE=Debug -DLULLORA_SANITIZERS=address,undefined
cmake --build "$asan_dir" -j "$jobs" \
    --target core_tests reverb_tests soundgen_tests plugin_tests fuzz_tests asset_tests artwork_tests \
             widget_tests lullora-widget-gallery editor_tests
ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:halt_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$asan_dir" --output-on-failure -j "$jobs" -E "$host_tool_tests"

echo "== ThreadSanitizer: the tests that cross threads (${tsan_dir})"
configure "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLULLORA_SANITIZERS=thread
cmake --build "$tsan_dir" -j "$jobs" --target plugin_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    ctest --test-dir "$tsan_dir" --output-on-failure -j "$jobs" -R '^(Threading|SignalChain|EditorNotes|RoomTail)\.'
