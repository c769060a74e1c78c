/*
 * Precomputes, in double precision, the matrices that FourSampleBiquad applies to each group of
 * samples. It runs the section with one unit input, or one unit modal state word, at a time, and
 * each response becomes a column of a linear map. design() must run before process(), stateOf() or
 * copyStateTo(), because all three read the coordinate matrices it fills.
 */
#include "engine/FourSampleBiquad.h"

#include <cmath>

namespace lullora
{
namespace
{
// Outputs of up to four steps, plus the two state words left after the last step; outputs past the
// step count stay zero.
struct Steps
{
    double y[4] {};
    double s1 = 0.0, s2 = 0.0;
};

// The section run in double for the given number of samples (at most four)
// from the given inputs and state words.
Steps runSection (const VoiceBiquad& f, const double (&x)[4], double s1, double s2, int samples)
{
    Steps r;
    // Transposed direct form II: y comes from the input and s1, then both state words are updated
    // from y, so with no input the state moves by the matrix A named in design().
    for (int k = 0; k < samples; ++k)
    {
        const double y = f.b0 * x[k] + s1;
        s1 = f.b1 * x[k] - f.a1 * y + s2;
        s2 = f.b2 * x[k] - f.a2 * y;
        r.y[k] = y;
    }
    r.s1 = s1;
    r.s2 = s2;
    return r;
}
} // namespace

void FourSampleBiquad::design (const VoiceBiquad& section) noexcept
{
    // The section's state moves by A = [-a1 1; -a2 0]. With complex poles
    // alpha +- i beta, P = [1 0; alpha + a1 beta] turns A into the rotation
    // [alpha beta; -beta alpha]. Real poles keep the section's coordinates.
    const double a1 = section.a1, a2 = section.a2;
    // The characteristic polynomial of A is z^2 + a1 z + a2, so a positive 4 a2 - a1^2 means
    // complex poles. For example, a1 = -1.8 and a2 = 0.9 give 0.36, so alpha is 0.9, beta is 0.3,
    // toSection[1][0] is -0.9 and toModal's second row is 3 and about 3.33.
    const double discriminant = 4.0 * a2 - a1 * a1;
    if (discriminant > 0.0)
    {
        const double alpha = -0.5 * a1;
        const double beta = 0.5 * std::sqrt (discriminant);
        toSection[0][0] = 1.0;
        toSection[0][1] = 0.0;
        toSection[1][0] = alpha + a1;
        toSection[1][1] = beta;
        toModal[0][0] = 1.0;
        toModal[0][1] = 0.0;
        // toModal is the inverse of toSection: for [1 0; c beta] it is [1 0; -c/beta 1/beta].
        toModal[1][0] = -(alpha + a1) / beta;
        toModal[1][1] = 1.0 / beta;
    }
    else
    {
        // A zero or negative discriminant (real or repeated poles) uses the identity, so the modal
        // and section state words are the same.
        toSection[0][0] = toSection[1][1] = toModal[0][0] = toModal[1][1] = 1.0;
        toSection[0][1] = toSection[1][0] = toModal[0][1] = toModal[1][0] = 0.0;
    }

    const auto modalState = [this] (const Steps& r) {
        return Float4 ((float) (toModal[0][0] * r.s1 + toModal[0][1] * r.s2),
                       (float) (toModal[1][0] * r.s1 + toModal[1][1] * r.s2), 0.0f, 0.0f);
    };
    const auto outputs = [] (const Steps& r) {
        return Float4 ((float) r.y[0], (float) r.y[1], (float) r.y[2], (float) r.y[3]);
    };

    const double silence[4] {};
    // Entry n - 1 holds the state after n samples. runSection never reads an input lane at or past
    // n, so that lane's column is zero, which matches processPart zeroing those lanes.
    for (int samples = 1; samples <= 4; ++samples)
    {
        auto& next = advance[samples - 1];
        for (int j = 0; j < 4; ++j)
        {
            double x[4] {};
            x[j] = 1.0;
            next.fromInput[j] = modalState (runSection (section, x, 0.0, 0.0, samples));
        }
        // The columns of toSection are the section states of the unit modal words, so these two
        // lines give how each modal word carries forward through silence.
        next.fromW1 = modalState (runSection (section, silence, toSection[0][0], toSection[1][0], samples));
        next.fromW2 = modalState (runSection (section, silence, toSection[0][1], toSection[1][1], samples));
    }

    for (int j = 0; j < 4; ++j)
    {
        double x[4] {};
        x[j] = 1.0;
        // Outputs are built only for a full group of four; processPart masks the lanes past its
        // count afterwards.
        outputFromInput[j] = outputs (runSection (section, x, 0.0, 0.0, 4));
    }
    outputFromW1 = outputs (runSection (section, silence, toSection[0][0], toSection[1][0], 4));
    outputFromW2 = outputs (runSection (section, silence, toSection[0][1], toSection[1][1], 4));
}

Float4 FourSampleBiquad::stateOf (const VoiceBiquad& section) const noexcept
{
    // w = toModal s, placed in lanes 0 and 1 where run() reads it.
    return { (float) (toModal[0][0] * section.s1 + toModal[0][1] * section.s2),
             (float) (toModal[1][0] * section.s1 + toModal[1][1] * section.s2), 0.0f, 0.0f };
}

void FourSampleBiquad::copyStateTo (Float4 state, VoiceBiquad& section) const noexcept
{
    const double w1 = state[0], w2 = state[1];
    // s = toSection w, the inverse of stateOf().
    section.s1 = (float) (toSection[0][0] * w1 + toSection[0][1] * w2);
    section.s2 = (float) (toSection[1][0] * w1 + toSection[1][1] * w2);
}
} // namespace lullora
