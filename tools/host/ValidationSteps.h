#pragma once

#include "ValidationRun.h"

namespace lullora::host
{
// The steps of `validate`, in the order they run. Each loads fresh instances
// of its own and draws from a generator of its own, so one replays alone.
void validateRates (ValidationRun& run);          // every rate and block size, re-preparing, variable blocks
void validateMidi (ValidationRun& run);           // random MIDI on all channels, 200 notes in a block
void validateParameters (ValidationRun& run);     // every parameter at 0, 1 and random values; extremes
void validateAutomation (ValidationRun& run);     // changes at random offsets inside blocks
void validateHostThreads (ValidationRun& run);    // changes and state calls from other threads while playing
void validateStateRoundTrip (ValidationRun& run); // saved, restored into a fresh instance, saved again
void validateDamagedState (ValidationRun& run);   // random, truncated and bit-flipped state data
void validateEditor (ValidationRun& run);         // the editor opened and closed while playing

struct ValidationStep
{
    const char* name;
    void (*run) (ValidationRun&);
};

inline constexpr ValidationStep validationSteps[] = {
    { "rates", validateRates },
    { "midi", validateMidi },
    { "parameters", validateParameters },
    { "automation", validateAutomation },
    { "threads", validateHostThreads },
    { "state", validateStateRoundTrip },
    { "damaged-state", validateDamagedState },
    { "editor", validateEditor },
};
} // namespace lullora::host
