# libFuzzer targets, built only with -DLULLORA_FUZZ=ON and clang, in a build
# folder of their own:
#
#   cmake -S . -B build-fuzz -DLULLORA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
#         -DLULLORA_WITH_PLUGIN=OFF -DLULLORA_BUILD_TESTS=OFF -DLULLORA_BUILD_BENCHMARKS=OFF
#   cmake --build build-fuzz --target fuzz_state_record
#   build-fuzz/fuzz_state_record -max_total_time=60 <new-corpus-folder> tests/fuzz/corpus/state
#   cmake --build build-fuzz --target fuzz_asset_archive
#   build-fuzz/fuzz_asset_archive -max_total_time=60 <new-corpus-folder> tests/fuzz/corpus/archive
#
# Each target checks the same promises as its plain test in tests/fuzz, which
# runs in every build.

option(LULLORA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(LULLORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LULLORA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()

    # The reader's own source is compiled into the target so that the fuzzer's
    # coverage instrumentation sees it.
    add_executable(fuzz_state_record
        "${PROJECT_SOURCE_DIR}/tests/fuzz/StateRecordFuzzer.cpp"
        "${PROJECT_SOURCE_DIR}/tests/fuzz/StateRecordContract.cpp"
        "${PROJECT_SOURCE_DIR}/source/engine/StateRecord.cpp")
    target_include_directories(fuzz_state_record PRIVATE "${PROJECT_SOURCE_DIR}/source")
    target_compile_options(fuzz_state_record PRIVATE -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    target_link_options(fuzz_state_record PRIVATE -fsanitize=fuzzer,address,undefined)
    lullora_compile_settings(fuzz_state_record)

    add_executable(fuzz_asset_archive
        "${PROJECT_SOURCE_DIR}/tests/fuzz/AssetArchiveFuzzer.cpp"
        "${PROJECT_SOURCE_DIR}/tests/fuzz/AssetArchiveContract.cpp"
        "${PROJECT_SOURCE_DIR}/source/assets/AssetArchiveDirectory.cpp"
        "${PROJECT_SOURCE_DIR}/source/assets/AssetArchiveWriter.cpp")
    target_include_directories(fuzz_asset_archive PRIVATE "${PROJECT_SOURCE_DIR}/source")
    target_compile_options(fuzz_asset_archive PRIVATE -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    target_link_options(fuzz_asset_archive PRIVATE -fsanitize=fuzzer,address,undefined)
    lullora_compile_settings(fuzz_asset_archive)
endif()
