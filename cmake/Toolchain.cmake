# Compiler settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# SIMDe's plain C form in place of every native vector instruction: the DSP
# then computes without SSE2, AVX2 or NEON intrinsics, as on a processor SIMDe
# has no native form for. scripts/portable-simd.sh builds the DSP tests this
# way and compares their output with the native build's.
option(LULLORA_PORTABLE_SIMD "Build every vector operation of ours in SIMDe's portable C form" OFF)

if(LULLORA_SANITIZERS)
    add_compile_options(-fsanitize=${LULLORA_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${LULLORA_SANITIZERS})
endif()

# One warning set for every target of ours: the strict set the framework
# recommends for plug-ins (juce::juce_recommended_warning_flags), written out
# here so that the JUCE-free libraries, the tools, the tests and the
# benchmarks get it as well as the plug-in.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(LULLORA_WARNING_FLAGS
        -Wall -Wshadow-all -Wshorten-64-to-32 -Wstrict-aliasing
        -Wuninitialized -Wunused-parameter -Wconversion -Wsign-compare
        -Wint-conversion -Wconditional-uninitialized -Wconstant-conversion
        -Wsign-conversion -Wbool-conversion -Wextra-semi -Wunreachable-code
        -Wcast-align -Wshift-sign-overflow -Wmissing-prototypes
        -Wnullable-to-nonnull-conversion -Wno-ignored-qualifiers -Wswitch-enum
        -Wpedantic -Wdeprecated
        -Wzero-as-null-pointer-constant -Wunused-private-field
        -Woverloaded-virtual -Wreorder -Winconsistent-missing-destructor-override)
else()
    set(LULLORA_WARNING_FLAGS
        -Wall -Wextra -Wpedantic -Wstrict-aliasing -Wuninitialized
        -Wunused-parameter -Wsign-compare -Wsign-conversion -Wunreachable-code
        -Wcast-align -Wno-implicit-fallthrough -Wno-maybe-uninitialized
        -Wno-ignored-qualifiers -Wswitch-enum
        -Wredundant-decls -Wno-strict-overflow -Wshadow
        -Woverloaded-virtual -Wreorder -Wzero-as-null-pointer-constant)
endif()

# The test command builds with these on, so that no warning lands and every
# LULLORA_ASSERT (source/common/Assert.h) is checked also in release builds.
option(LULLORA_WERROR "Treat warnings in our own sources as errors" OFF)
option(LULLORA_ASSERTIONS "Check our own assertions also in release builds" OFF)

# Every target of ours calls this: the warning set for the target, and for the
# target's own sources -Werror, the assertions and the portable SIMD switch
# when they are on.
function(lullora_compile_settings target)
    target_compile_options(${target} PRIVATE ${LULLORA_WARNING_FLAGS})
    # Once every source of the target is known (the deferred call's arguments
    # are read when it runs, so the name is written into it now).
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL lullora_own_source_settings [[${target}]])")
endfunction()

# Only the target's sources from this repository: a target built with the
# framework also compiles the framework's module sources, whose warnings are
# not ours to fix and which share their compiled objects (through the compiler
# cache) with every other build.
function(lullora_own_source_settings target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(ours "")
    foreach(source ${sources})
        if(source MATCHES "^\\$<")
            continue()
        endif()
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${folder}/${source}")
        endif()
        string(FIND "${source}" "${PROJECT_SOURCE_DIR}/" position)
        if(position EQUAL 0)
            list(APPEND ours "${source}")
        endif()
    endforeach()
    if(NOT ours)
        message(FATAL_ERROR "lullora_compile_settings: ${target} has no sources of ours")
    endif()
    if(LULLORA_WERROR)
        set_property(SOURCE ${ours} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -Werror)
    endif()
    if(LULLORA_ASSERTIONS)
        set_property(SOURCE ${ours} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS LULLORA_ASSERTIONS)
    endif()
    if(LULLORA_PORTABLE_SIMD)
        set_property(SOURCE ${ours} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS SIMDE_NO_NATIVE)
    endif()
endfunction()
