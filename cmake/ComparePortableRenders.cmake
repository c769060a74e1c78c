# cmake -DHOST=<lullora-host> -DNATIVE_PLUGIN=<native Lullora.vst3>
#       -DPORTABLE_PLUGIN=<portable Lullora.vst3> -DOUT=<folder> -P ComparePortableRenders.cmake
#
# Renders the demo tune through both builds' plug-in at every Character (each
# with its own resonator and filters), with the room, the reverb and Damping
# on, as 32-bit float WAV files, and requires them to be the same bit for bit.
#
# Bit-identical, not merely close: every vector operation the DSP uses is one
# IEEE single- or double-precision operation per lane (add, subtract,
# multiply, divide, square root, min, max, comparisons, conversions rounding
# to nearest or toward zero, shuffles and masks), and SIMDe's portable C form
# computes each lane with the same operation in the same order. Neither build
# fuses multiplies and adds. So any difference is a fault in the portable
# form or in our use of it, never rounding noise.

file(MAKE_DIRECTORY "${OUT}")
set(failures "")
foreach(character 0 0.333 0.667 1)
    set(settings --set Character=${character} --set RoomMix=0.35 --set Space=0.3 --set Damping=0.4 --set Volume=0.35)
    foreach(build native portable)
        if(build STREQUAL "native")
            set(plugin "${NATIVE_PLUGIN}")
        else()
            set(plugin "${PORTABLE_PLUGIN}")
        endif()
        if(NOT EXISTS "${plugin}")
            message(FATAL_ERROR "No ${build} plug-in at ${plugin}")
        endif()
        set(file_${build} "${OUT}/character-${character}-${build}.wav")
        execute_process(COMMAND "${HOST}" render --plugin "${plugin}" --out "${file_${build}}" --bits 32 ${settings}
                        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "The ${build} render at Character=${character} failed:\n${output}")
        endif()
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${file_native}" "${file_portable}" RESULT_VARIABLE differ)
    if(differ)
        string(APPEND failures "  Character=${character}: ${file_native} and ${file_portable} differ\n")
    else()
        message(STATUS "Character=${character}: the portable render is the native one, bit for bit")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The portable build renders differently:\n${failures}")
endif()
