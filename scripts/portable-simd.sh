#!/usr/bin/env bash
# Builds the DSP once more with SIMDe's portable C form in place of every
# native vector instruction (build-portable), as on a processor SIMDe has no
# native form for, and runs in it the reverb, core (character filter, vibrato),
# voice and signal-chain tests. Then it renders the demo tune through that
# build's plug-in at every Character and requires the same samples, bit for
# bit, as the native build's plug-in (build/, which must be built first).
# scripts/test.sh calls this after the main tests.
set -euo pipefail
cd "$(dirname "$0")/.."

native_dir="${LULLORA_BUILD_DIR:-build}"
portable_dir="${LULLORA_PORTABLE_DIR:-build-portable}"
jobs="$(nproc)"

# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

echo "== Portable SIMD: the DSP tests in SIMDe's plain C form (${portable_dir})"
mkdir -p "$portable_dir"
cmake -S . -B "$portable_dir" -DCMAKE_BUILD_TYPE=Release -DLULLORA_BUILD_BENCHMARKS=OFF \
      -DLULLORA_PORTABLE_SIMD=ON "-DLULLORA_NATIVE_BUILD_DIR=$PWD/$native_dir" ${LULLORA_CMAKE_OPTIONS:-} \
      > "$portable_dir/configure.log" 2>&1 \
    || { cat "$portable_dir/configure.log"; exit 1; }
cmake --build "$portable_dir" -j "$jobs" --target core_tests reverb_tests plugin_tests lullora-host Lullora_VST3
"$portable_dir/tests/reverb/reverb_tests"
"$portable_dir/tests/core/core_tests"
"$portable_dir/tests/plugin/plugin_tests" --gtest_filter='Voices.*:SignalChain.*'
ctest --test-dir "$portable_dir" --output-on-failure -R '^PortableSimd\.'
