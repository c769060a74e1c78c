/*
 * Decodes each embedded WAV into a sound mapped to its key range and records how long each
 * playable note lasts at its transposed speed.
 */
#include "engine/SampleBank.h"

#include "engine/LulloSound.h"
#include "engine/LulloSynth.h"
#include "resources/EmbeddedResources.h"

#include <cmath>

namespace lullora
{
void loadSampleBank (LulloSynth& synth, std::array<double, playableNoteCount>& noteDurations)
{
    // Notes that no loaded sample covers keep 10 seconds.
    noteDurations.fill (10.0);
    juce::WavAudioFormat wav;

    for (const auto& info : sampleInfos)
    {
        const auto resource = getNamedResource (info.resourceName);
        if (! resource.exists())
            continue;

        // The stream reads the resource bytes in place without copying them.
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::MemoryInputStream (resource.data, resource.size, false), true));
        if (reader == nullptr || reader->sampleRate <= 0.0)
            continue;

        const double lengthInSeconds = (double) reader->lengthInSamples / reader->sampleRate;
        juce::BigInteger notes;
        // Sets the range from lowestNote for (highest − lowest + 1) notes: 60 to 64 sets five
        // bits.
        notes.setRange (info.lowestNote, info.highestNote - info.lowestNote + 1, true);

        auto* sound = new LulloSound (info.resourceName, *reader, notes, info.rootNote, 0.0, lengthInSeconds,
                                      lengthInSeconds);
        synth.addSound (sound);

        // Transposing up shortens playback: a 10-second recording played one octave above its root
        // note, at ratio 2, lasts 5 seconds.
        for (int note = info.lowestNote; note <= info.highestNote; ++note)
            noteDurations[(size_t) (note - lowestPlayableNote)] =
                (double) sound->getLength() / (sound->getSourceSampleRate() * std::pow (2.0, (note - info.rootNote) / 12.0));
    }
}
} // namespace lullora
