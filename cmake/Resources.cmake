# Compiled-in data. The recordings and the room responses come from the sound
# generator, the reverb preset from its own small writer; both run at build time.
# JUCE's juceaide turns the files into a BinaryData library whose names are the
# file names with "." replaced by "_" and "#" dropped.

set(LULLORA_RESOURCE_FILES "${LULLORA_REVERB_PRESET_FILE}")
set(LULLORA_RESOURCE_PRODUCERS lullora_reverb_preset)

# The two Roboto Mono faces (Apache 2.0, licence beside them): Regular for the
# version label, Medium for the settings list.
set(LULLORA_FONT_FILES
    "${PROJECT_SOURCE_DIR}/source/resources/fonts/RobotoMono-Regular.ttf"
    "${PROJECT_SOURCE_DIR}/source/resources/fonts/RobotoMono-Medium.ttf")
list(APPEND LULLORA_RESOURCE_FILES ${LULLORA_FONT_FILES})

set(LULLORA_SOUND_DIR "${PROJECT_BINARY_DIR}/generated/sounds")
include("${PROJECT_SOURCE_DIR}/source/resources/SoundFiles.cmake")
set(LULLORA_SOUND_FILES "")
foreach(name ${LULLORA_SOUND_FILE_NAMES})
    list(APPEND LULLORA_SOUND_FILES "${LULLORA_SOUND_DIR}/${name}")
endforeach()
# Two file names hold a "#", which build rules cannot name: a stamp stands
# for the whole set.
set(LULLORA_SOUND_STAMP "${LULLORA_SOUND_DIR}.stamp")
add_custom_command(
    OUTPUT "${LULLORA_SOUND_STAMP}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${LULLORA_SOUND_DIR}"
    COMMAND lullora-soundgen "${LULLORA_SOUND_DIR}"
    COMMAND ${CMAKE_COMMAND} -E touch "${LULLORA_SOUND_STAMP}"
    DEPENDS lullora-soundgen
    COMMENT "Synthesising the music-box recordings and room responses"
    VERBATIM)
add_custom_target(lullora_sounds DEPENDS "${LULLORA_SOUND_STAMP}")
list(APPEND LULLORA_RESOURCE_FILES ${LULLORA_SOUND_FILES})
list(APPEND LULLORA_RESOURCE_STAMPS "${LULLORA_SOUND_STAMP}")
list(APPEND LULLORA_RESOURCE_PRODUCERS lullora_sounds)

# Like juce_add_binary_data, but for files that exist only after a build step,
# and regenerated whenever one of them changes.
function(lullora_add_binary_data target)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}/JuceLibraryCode")
    file(MAKE_DIRECTORY "${folder}")
    list(LENGTH ARGN count)
    set(outputs "")
    foreach(index RANGE 1 ${count})
        list(APPEND outputs "${folder}/BinaryData${index}.cpp")
    endforeach()
    list(APPEND outputs "${folder}/BinaryData.h")

    string(REPLACE ";" "\n" file_list "${ARGN}")
    file(WRITE "${folder}/input_file_list" "${file_list}\n")

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata BinaryData BinaryData.h "${folder}" "${folder}/input_file_list"
        DEPENDS "${folder}/input_file_list" ${LULLORA_REVERB_PRESET_FILE} ${LULLORA_RESOURCE_STAMPS}
        COMMENT "Embedding the resources"
        VERBATIM)

    add_library(${target} STATIC ${outputs})
    target_include_directories(${target} INTERFACE "${folder}")
endfunction()

lullora_add_binary_data(LulloraResources ${LULLORA_RESOURCE_FILES})
add_dependencies(LulloraResources ${LULLORA_RESOURCE_PRODUCERS})
