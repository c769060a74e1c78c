// Filling a run of envelope levels at once gives exactly the levels of one
// step at a time, through every stage change, however the runs fall.

#include "engine/VoiceEnvelope.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullora
{
namespace
{
struct EnvelopeCase
{
    const char* name;
    VoiceEnvelope::Parameters shape;
    bool ringOut;
    // A value of -1 can never equal or lie past a run boundary, so the note-off branch below never
    // fires for such a case.
    int noteOffAt; // -1: no note-off
};

TEST (VoiceEnvelope, FillingRunsMatchesStepping)
{
    const EnvelopeCase cases[] = {
        { "attack, decay to sustain, release", { 0.01f, 0.02f, 0.5f, 0.01f }, false, 3000 },
        { "damped: decay to silence", { 0.0f, 0.05f, 0.0f, 0.0f }, false, -1 },
        { "swell: attack then hold", { 0.02f, 0.1f, 1.0f, 0.01f }, false, -1 },
        { "ring-out: release holds full level", { 0.0f, 0.1f, 1.0f, 4.3f }, true, 500 },
        { "note-off during the attack", { 0.05f, 0.1f, 1.0f, 0.01f }, false, 700 },
    };
    // The run lengths cycle so that fills begin and end at shifting offsets across stage changes;
    // the longest run, 256, exactly fits the level buffer.
    const int runs[] = { 1, 64, 3, 17, 256, 5 };

    for (const auto& c : cases)
    {
        VoiceEnvelope stepped, filled;
        for (auto* e : { &stepped, &filled })
        {
            e->setSampleRate (44100.0);
            e->ringOut = c.ringOut;
            e->setParameters (c.shape);
            e->noteOn();
        }

        std::vector<float> levels (256);
        int sample = 0;
        for (int r = 0; sample < 6000; ++r)
        {
            int n = runs[r % 6];
            // A run that would cross the note-off is cut short to end on it. For example, with
            // noteOffAt 500, one full cycle of runs reaches 346; then 1, 64, 3 and 17 reach 431,
            // and the next 256 is cut to 69.
            if (sample < c.noteOffAt && sample + n > c.noteOffAt)
                n = c.noteOffAt - sample;
            filled.fill (levels.data(), n);
            for (int k = 0; k < n; ++k)
                ASSERT_EQ (levels[(size_t) k], stepped.nextSample()) << c.name << " at sample " << sample + k;
            sample += n;
            // The note-off reaches both envelopes only after every level up to the boundary has
            // been compared, so the next run starts in release.
            if (sample == c.noteOffAt)
            {
                stepped.noteOff();
                filled.noteOff();
            }
            // Stages are compared after each run, so a fill that leaves the envelope in the wrong
            // stage fails here even when its levels matched.
            ASSERT_EQ (filled.stage, stepped.stage) << c.name << " at sample " << sample;
        }
    }
}
} // namespace
} // namespace lullora
