/*
 * Implements the plug-in processor. The constructor registers the host parameters from the
 * descriptor table and builds the voices and the reverb with its default preset. prepareToPlay()
 * sizes every stage for the host's rate and block. processBlock() then renders the voices and runs
 * the room, reverb and output stages in slices no larger than the prepared size. Parameters are
 * read as normalised values through hostParameters, which is indexed by each row's id, and the
 * saved state holds those values.
 */
#include "engine/LulloAudioProcessor.h"

#include "editor/LulloAudioProcessorEditor.h"

#include "engine/Character.h"
#include "engine/HostParameters.h"
#include "engine/LulloVoice.h"
#include "engine/ReverbPresetHandOver.h"
#include "engine/SampleBank.h"
#include "engine/StateRecord.h"
#include "resources/EmbeddedResources.h"

#include <cmath>

namespace lullora
{
LulloAudioProcessor::LulloAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (const auto& row : pluginParameterInfos)
    {
        // get() is taken before release() hands ownership to the AudioProcessor, so hostParameters
        // keeps pointers it does not own.
        auto created = createHostParameter (row);
        hostParameters[(size_t) row.id] = created.get();
        addParameter (created.release());
    }

    output.start (normalisedValue (PluginParameter::volume), normalisedValue (PluginParameter::space));

    for (int i = 0; i < numVoices; ++i)
    {
        synthesiser.addVoice (new LulloVoice (i, synthesiser));
        // One sine period spread across the voices, from -1 to 1: voice 0 gets 0 and voice 16
        // about 0.999. handOverToVoices() scales this by the character's detune.
        voiceSpread[(size_t) i] = std::sin (2.0f * 3.14159265358979f * ((float) i / (float) numVoices));
    }
    synthesiser.reserveForStealing();

    loadSampleBank (synthesiser, noteDurations);

    // The buffers start large, so prepareToPlay() reallocates only for a block bigger than
    // initialReverbCapacity.
    for (auto& buffer : reverbBuffers)
        buffer.assign ((size_t) initialReverbCapacity, 0.0f);

    const auto preset = defaultReverbPreset();
    applyReverbPreset (decodeReverbPreset (preset.data, preset.size), reverb);
}

LulloAudioProcessor::~LulloAudioProcessor() = default;

const juce::String LulloAudioProcessor::getName() const { return "Lullora"; }

int LulloAudioProcessor::choiceIndex (int index) const noexcept
{
    const auto& range = hostParameters[(size_t) index]->getNormalisableRange();
    // Maps the normalised value back onto the parameter's own range and rounds it: a range of 0 to
    // 3 at 0.4 gives 1.2, so index 1.
    return juce::roundToInt (range.convertFrom0to1 (normalisedValue (index)));
}

void LulloAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Everything runs at the host's own rate, so a note keeps its pitch and
    // length at any rate; only the reverb stops at 96 kHz.
    const double rate = sampleRate;
    // At least one sample, so preparedBlockSize becomes positive and processBlock() starts
    // producing sound.
    const int maxBlock = std::max (1, maximumExpectedSamplesPerBlock);
    synthesiser.setCurrentPlaybackSampleRate (rate);

    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) maxBlock, 2 };
    room.prepare (spec);
    // The room is prepared first, so its latency can be read here.
    reportRoomLatency();
    room.roomDryWet.prepare (spec);
    room.roomGain.prepare (spec);

    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<LulloVoice*> (synthesiser.getVoice (i)))
            voice->prepareForRate (rate);

    room.setRampDuration();

    // The reverb's rate is capped: a 192 kHz host still prepares it at 96000. It is re-prepared
    // only when that rate changes.
    const auto reverbRate = (float) std::min (rate, (double) maximumReverbRate);
    if (reverb.getRate() != reverbRate)
        reverb.prepare (reverbRate);

    // The buffers grow, with 512 spare samples, but never shrink.
    if ((size_t) maxBlock > reverbBuffers[0].size())
        for (auto& buffer : reverbBuffers)
            buffer.assign ((size_t) maxBlock + 512, 0.0f);

    output.snap();
    editorNotes.clear();
    preparedBlockSize = maxBlock;
}

void LulloAudioProcessor::releaseResources() { editorNotes.clear(); }

void LulloAudioProcessor::reportRoomLatency()
{
    // The host is told only when the latency actually changes.
    const int latency = room.latencyOf (choiceIndex (PluginParameter::room));
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

void LulloAudioProcessor::handOverToVoices()
{
    // The clamp makes an index past the character table pick the table's last entry.
    const int ch = juce::jlimit (0, (int) characterSettings.size() - 1, choiceIndex (PluginParameter::character));
    const auto& character = characterSettings[(size_t) ch];
    const float d = normalisedValue (PluginParameter::damping);

    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
    {
        if (auto* voice = dynamic_cast<LulloVoice*> (synthesiser.getVoice (i)))
        {
            voice->characterAmount = character.amount;
            // Each voice's detune is its fixed spread times the character's detune in semitones.
            voice->characterDetune = voiceSpread[(size_t) i] * character.detuneSemitones;
            voice->eternalMode = character.eternal;
            voice->damping = d;
        }
    }
}

void LulloAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int n = buffer.getNumSamples();
    // The block starts from silence before the voices render into it.
    buffer.clear();
    // preparedBlockSize stays zero until prepareToPlay() has run; until then MIDI is dropped and
    // the block stays silent.
    if (preparedBlockSize <= 0)
    {
        midi.clear();
        return;
    }

    // Only host MIDI reaches the display queue, because editor notes are merged after this point.
    for (const auto event : midi)
        noteDisplayQueue.push (event);

    editorNotes.mergeInto (midi, n);
    room.setOffline (isNonRealtime());

    // The modulation wheel: the last controller-1 message of the block wins.
    for (const auto event : midi)
        if (event.numBytes == 3 && (event.data[0] & 0xF0) == 0xB0 && event.data[1] == 1)
            synthesiser.modWheel = event.data[2] / 127.0;

    // Runs before rendering, so notes that start in this block take the current Character and
    // Damping.
    handOverToVoices();
    synthesiser.renderNextBlock (buffer, midi, 0, n);

    // A host may hand a longer block than it announced; the effects run in
    // slices that fit the buffers prepared for it.
    const int slice = std::min (preparedBlockSize, reverb::ReverbEngine::frameCapacity / 2);
    for (int start = 0; start < n; start += slice)
        processEffects (buffer, start, std::min (slice, n - start));
    // An empty block still runs the effects once, so the room selection, latency, mix and output
    // stage are still updated.
    if (n == 0)
        processEffects (buffer, 0, 0);

    // The plug-in produces no MIDI, so the buffer is handed back empty.
    midi.clear();
}

void LulloAudioProcessor::processEffects (juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    // processBlock() slices a longer block than the host announced.
    jassert (numSamples <= preparedBlockSize);
    // At most two channels; a mono bus leaves the second dry and wet pointers null.
    const int channels = std::min (buffer.getNumChannels(), (int) reverbBuffers.size());

    // A change of room can change the latency, so it is reported at once.
    if (room.selectRoom (choiceIndex (PluginParameter::room)))
        reportRoomLatency();
    room.setMix (normalisedValue (PluginParameter::roomMix));
    if (numSamples > 0 && channels > 0)
        room.process (juce::dsp::AudioBlock<float> (buffer)
                          .getSubBlock ((size_t) start, (size_t) numSamples)
                          .getSubsetChannelBlock (0, (size_t) channels));

    float* dry[2] {};
    float* wet[2] {};
    for (int c = 0; c < channels; ++c)
    {
        // Dry points into the host buffer at the slice start. The wet copy always starts at index
        // 0 of its own buffer, which prepareToPlay() sized to at least the prepared block.
        dry[c] = buffer.getWritePointer (c) + start;
        wet[c] = reverbBuffers[(size_t) c].data();
        std::copy (dry[c], dry[c] + numSamples, wet[c]);
    }
    if (numSamples > 0 && channels > 0)
        reverb.process (wet, channels, numSamples);

    output.process (dry, wet, channels, numSamples, normalisedValue (PluginParameter::volume),
                    normalisedValue (PluginParameter::space));
}

double LulloAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool LulloAudioProcessor::acceptsMidi() const { return true; }
bool LulloAudioProcessor::producesMidi() const { return false; }
bool LulloAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* LulloAudioProcessor::createEditor() { return new lullora::LulloAudioProcessorEditor (*this); }

bool LulloAudioProcessor::hasEditor() const { return true; }

// A single unnamed program; setting or renaming it does nothing.
int LulloAudioProcessor::getNumPrograms() { return 1; }
int LulloAudioProcessor::getCurrentProgram() { return 0; }
void LulloAudioProcessor::setCurrentProgram (int) {}
const juce::String LulloAudioProcessor::getProgramName (int) { return {}; }
void LulloAudioProcessor::changeProgramName (int, const juce::String&) {}

void LulloAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // Saves the normalised value of each of the first numValues parameters, in parameter index
    // order.
    std::array<float, StateRecord::numValues> values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = hostParameters[i]->getValue();

    std::vector<uint8_t> record;
    StateRecord::write (values, record);
    destination.append (record.data(), record.size());
}

void LulloAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A negative size reads as empty. A parameter whose slot the record does not restore keeps its
    // current value; the ones that are restored notify the host.
    const auto restored = StateRecord::read (data, sizeInBytes > 0 ? (size_t) sizeInBytes : 0);
    for (size_t i = 0; i < restored.size(); ++i)
        if (restored[i].has_value())
            hostParameters[i]->setValueNotifyingHost (*restored[i]);
}

bool LulloAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOutput = layouts.getMainOutputChannelSet();
    // Only a mono or stereo main output is accepted.
    return mainOutput == juce::AudioChannelSet::mono() || mainOutput == juce::AudioChannelSet::stereo();
}
} // namespace lullora

// The entry point JUCE calls to create the plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new lullora::LulloAudioProcessor(); }
