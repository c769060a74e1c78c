# The plug-in: one JUCE target built as VST3, LV2 and a standalone app, with its
# compiled-in resources.

set(LULLORA_LV2_URI "https://brumvale.example/plugins/lullora")

juce_add_plugin(Lullora
    PRODUCT_NAME "Lullora"
    COMPANY_NAME "Brumvale"
    COMPANY_WEBSITE "https://brumvale.example"
    COMPANY_EMAIL "mailto:support@brumvale.example"
    VERSION "${PROJECT_VERSION}"
    PLUGIN_MANUFACTURER_CODE Brum
    PLUGIN_CODE Qz7t
    FORMATS VST3 LV2 Standalone
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
    LV2URI "${LULLORA_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

include(Resources)

set(src "${PROJECT_SOURCE_DIR}/source")
target_sources(Lullora PRIVATE
    "${src}/effects/EditorNotes.cpp"
    "${src}/effects/NoteDisplayQueue.cpp"
    "${src}/effects/RoomResponse.cpp"
    "${src}/effects/RoomStage.cpp"
    "${src}/engine/HostParameters.cpp"
    "${src}/engine/LulloAudioProcessor.cpp"
    "${src}/engine/LulloSound.cpp"
    "${src}/engine/LulloSynth.cpp"
    "${src}/engine/LulloVoice.cpp"
    "${src}/engine/SampleBank.cpp"
    "${src}/engine/VibratoFadeIn.cpp"
    "${src}/resources/EmbeddedResources.cpp")

target_compile_definitions(Lullora
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        # A failed framework assertion is printed even in release builds; the
        # tests fail on it.
        JUCE_LOG_ASSERTIONS=1
        JucePlugin_LV2URI="${LULLORA_LV2_URI}")

target_include_directories(Lullora PUBLIC "${PROJECT_SOURCE_DIR}/source")

# JUCE's modules are compiled into this target once; whatever links it (the
# plug-in formats, the tests, the benchmarks) takes the compiled code and
# borrows the include paths and definitions (see lullora_use_plugin_code).
target_link_libraries(Lullora
    PRIVATE
        LulloraResources
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        lullora_core
        lullora_reverb
        lullora_room
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# The framework's module sources compiled into this target keep the
# framework's own flags; lullora_compile_settings makes warnings errors only in ours.
lullora_compile_settings(Lullora)

function(lullora_use_plugin_code target)
    target_link_libraries(${target} PRIVATE Lullora)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Lullora,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Lullora,COMPILE_DEFINITIONS>)
endfunction()
