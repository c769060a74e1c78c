#pragma once

// The ringing tooth: a sum of exponentially decaying sine partials (the
// fundamental, the octave from the tine sliding on its support, and the
// beam's inharmonic overtones). Sine phase, so the note starts at exactly 0.

#include "NoteDesign.h"

#include <vector>

namespace lullora
{
namespace soundgen
{
struct Partial
{
    double ratio; // frequency over the fundamental's
    double gain;  // linear amplitude, the fundamental is 1
    double t60;   // seconds to fall 60 dB
};

double fundamentalFrequency (int rootNote);

class ToothModel
{
public:
    explicit ToothModel (const NoteDesign& design);

    double fundamental() const noexcept { return f1; }
    const std::vector<Partial>& partials() const noexcept { return parts; }

    // Adds the tooth's sound to signal, from sample 0.
    void addTo (std::vector<double>& signal) const;

private:
    double f1;
    std::vector<Partial> parts;
};
} // namespace soundgen
} // namespace lullora
