# cmake -DNM=<nm> -DOBJECTS=<a.o|b.o|...> -P CheckWideObjects.cmake
#
# The AVX2 form's files are compiled with -mavx2. Any function of external
# linkage they define out of line (an inline function or template the compiler
# did not inline) is a shared copy: the linker keeps one copy for every
# caller, and if it keeps the AVX2 one, a processor without AVX2 crashes in
# the baseline form. So each object may define, besides local symbols, only
# its own entry points, whose names end in "Wide".

string(REPLACE "|" ";" objects "${OBJECTS}")
set(failures "")
foreach(object ${objects})
    execute_process(COMMAND "${NM}" -C --defined-only "${object}"
                    OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${object}")
    endif()
    string(REPLACE "\n" ";" lines "${symbols}")
    set(entries 0)
    foreach(line ${lines})
        if(NOT line MATCHES "^[0-9a-f]* ([A-Z]) (.*)$")
            continue()
        endif()
        set(kind "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        if(kind STREQUAL "T" AND name MATCHES "Wide\\(")
            math(EXPR entries "${entries} + 1")
        elseif(name STREQUAL "DW.ref.__gxx_personality_v0")
            # The exception personality's address, data shared by every file.
        else()
            string(APPEND failures "  ${object}: ${kind} ${name}\n")
        endif()
    endforeach()
    if(entries EQUAL 0)
        string(APPEND failures "  ${object}: no entry point ending in Wide\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The AVX2 form's files define shared symbols:\n${failures}")
endif()
message(STATUS "The AVX2 form's files define only their own entry points")
