/*
 * Builds each channel of a stereo room response from two parts: image-source arrivals up to the
 * mixing time, and a seeded noise tail decayed per octave from the direct arrival. The tail is
 * scaled to the early part's RMS just around the mixing time, then faded in with sin². Each
 * channel is high-passed on its own. The fade-out and peak normalisation run over both channels at
 * once.
 */
#include "RoomModel.h"

#include "Biquad.h"
#include "Finishing.h"
#include "FractionalImpulse.h"
#include "GeneratorConstants.h"
#include "ImageSources.h"
#include "OctaveBandDecay.h"
#include "Xorshift32.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace soundgen
{
namespace
{
// Multiplied by channel + 1 and XORed into the room seed, so left and right draw different noise.
constexpr std::uint32_t channelSeedSpread = 0x9E3779B9u;

// Converts the window to sample indices, clipped to the signal; an empty window returns 0 rather
// than dividing by zero.
double rms (const std::vector<double>& x, double fromSeconds, double toSeconds)
{
    const auto from = static_cast<std::size_t> (std::max (0.0, fromSeconds * sampleRate));
    const auto to = std::min (x.size(), static_cast<std::size_t> (toSeconds * sampleRate));
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += x[i] * x[i];
    return to > from ? std::sqrt (sum / static_cast<double> (to - from)) : 0.0;
}

// Images until the mixing time at full level, then fading out with cos^2.
std::vector<double> earlyReflections (const RoomDesign& room, Point mic, std::size_t frames)
{
    const auto& s = roomSynthesis;
    std::vector<double> early (frames, 0.0);
    // Arrivals are gathered up to the end of the fade, not just the mixing time. For example, an
    // image half a fade past the mixing time gets cos²(π/4) = 0.5.
    for (const auto& a : imageSourceArrivals (room, mic, room.mixingTime + s.imageFadeSeconds))
    {
        double fade = 1.0;
        if (a.delay > room.mixingTime)
        {
            const double c = std::cos (0.5 * pi * (a.delay - room.mixingTime) / s.imageFadeSeconds);
            fade = c * c;
        }
        addFractionalImpulse (early, a.delay * sampleRate, a.amplitude * fade, s.impulseTaps);
    }
    return early;
}

// The echo running between a narrow corridor's long walls, as a train of equal
// clicks mixed under the noise so that it decays with the tail band by band.
void addSideWallFlutter (std::vector<double>& noise, const RoomDesign& room, Point mic)
{
    std::vector<double> flutter (noise.size(), 0.0);
    for (const auto& a : sideWallArrivals (room, mic, room.length))
        addFractionalImpulse (flutter, a.delay * sampleRate, 1.0, roomSynthesis.impulseTaps);

    const double flutterRms = rms (flutter, 0.0, room.length);
    // No side-wall arrivals within the length: the noise is left untouched instead of dividing by
    // zero.
    if (flutterRms <= 0.0)
        return;
    // Scales the click train so its RMS sits flutterLevelDb under the raw noise. Both are measured
    // before any decay.
    const double gain = decibelsToGain (roomSynthesis.flutterLevelDb) * rms (noise, 0.0, room.length) / flutterRms;
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] += gain * flutter[i];
}

std::vector<double> diffuseTail (const RoomDesign& room, std::size_t channel, Point mic, std::size_t frames, double t0)
{
    Xorshift32 random (room.seed ^ (channelSeedSpread * static_cast<std::uint32_t> (channel + 1)));
    std::vector<double> tail (frames);
    for (auto& x : tail)
        x = random.nextBipolar();

    if (room.sideWallFlutter)
        addSideWallFlutter (tail, room, mic);

    // The flutter is added before the decay, so it fades with the tail band by band.
    applyOctaveBandDecay (tail, room, t0);
    return tail;
}
} // namespace

double directArrival (const RoomDesign& room, std::size_t channel)
{
    // Straight-line source-to-microphone distance over the speed of sound.
    return distanceBetween (room.source, microphonePosition (room, channel)) / roomSynthesis.speedOfSound;
}

Channels synthesiseRoom (const RoomDesign& room)
{
    const auto& s = roomSynthesis;
    const auto frames = static_cast<std::size_t> (std::lround (room.length * sampleRate));
    Channels out;

    for (std::size_t channel : { leftChannel, rightChannel })
    {
        const Point mic = microphonePosition (room, channel);
        const double t0 = directArrival (room, channel);
        auto early = earlyReflections (room, mic, frames);
        auto tail = diffuseTail (room, channel, mic, frames, t0);

        // Level first, then the fade-in: scaling after the fade would leave the
        // tail too quiet at the mixing time and the early decay too long.
        const double before = rms (early, room.mixingTime - s.matchSeconds, room.mixingTime);
        const double after = rms (tail, room.mixingTime, room.mixingTime + s.matchSeconds);
        // A silent tail window gives a match of 0, leaving only the early reflections.
        const double match = after > 0.0 ? before / after : 0.0;

        const double start = t0 * sampleRate;
        // The fade runs from the direct arrival to the mixing time. If the mixing time came first,
        // the length would be negative and the tail would jump straight to full level after t0.
        const double fadeLength = (room.mixingTime - t0) * sampleRate;
        for (std::size_t i = 0; i < frames; ++i)
        {
            const double t = static_cast<double> (i) - start;
            double fade = 1.0;
            // Nothing of the tail is heard before the direct sound reaches this microphone.
            if (t <= 0.0)
                fade = 0.0;
            else if (t < fadeLength)
            {
                const double sine = std::sin (0.5 * pi * t / fadeLength);
                fade = sine * sine;
            }
            early[i] += match * fade * tail[i];
        }

        Biquad::highPass (s.highPass, s.highPassQ).processInPlace (early);
        out.push_back (std::move (early));
    }

    // Done on both channels together, so the level difference between left and right survives
    // normalisation.
    fadeOut (out, s.fadeOutSeconds);
    normalisePeak (out, s.peakDb);
    return out;
}
} // namespace soundgen
} // namespace lullora
