#pragma once

// The stars below the comb. A host or mouse note drops a star from its tooth
// (or, for "Eternal", raises one into it, arriving as the note ends); the
// modulation wheel makes them twinkle. Message thread only.

#include "widgets/StarParticle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace lullora
{
class StarCanvas : public juce::Component
{
public:
    static constexpr int starImageCount = 6;

    StarCanvas();

    // Spawns a star for `note` at `anchor` (music-box pixels). `damping` is the
    // Damping control's normalised value; it shortens the trail and quickens
    // the fall as it shortens the note. Stars are not kept while the canvas is
    // hidden: nothing would move or remove them.
    void addStar (int note, bool rising, juce::uint8 velocity, juce::Point<float> anchor, float damping, int canvasHeight);

    // The modulation wheel's position, 0 to 1.
    void setTwinkle (float amount) { twinkle = amount; }
    float getTwinkle() const { return twinkle; }

    // One timer tick: moves the stars, repaints where they are, and drops the
    // ones that are done.
    void advanceStars();

    const std::vector<std::unique_ptr<StarParticle>>& getStars() const { return stars; }

    // Which of the six pictures a velocity gets.
    static int starImageIndexFor (int velocity);

    void paint (juce::Graphics& g) override;

    std::array<juce::Image, starImageCount> starImages;
    int anchorOffsetX = 0;
    const double* durations = nullptr; // the processor's note lengths, notes 31 to 96

private:
    // Where a star's trail and picture lie on the canvas.
    juce::Rectangle<float> trailArea (const StarParticle& star) const;
    juce::Rectangle<float> imageArea (const StarParticle& star) const;
    void prepareScreenStars (float scale);
    void prepareTrail (StarParticle& star, const ScreenGrid& grid) const;

    std::vector<std::unique_ptr<StarParticle>> stars;
    float twinkle = 0.0f;
    float twinklePhase = 0.0f;
    std::array<juce::Image, starImageCount> screenStars;       // the pictures at the screen's scale
    std::array<juce::Image, starImageCount> screenStarSources; // what they were made from
    float screenStarScale = 0.0f;                              // 0 until drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StarCanvas)
};
} // namespace lullora
