#pragma once

#include "widgets/ScreenGrid.h"

#include <juce_graphics/juce_graphics.h>

namespace lullora
{
// One star falling from a struck tooth, or rising into it for a reversed
// ("Eternal") note, with its trail of light.
struct StarParticle
{
    const juce::Image* image = nullptr; // one of the canvas's six, by velocity
    juce::Point<float> position;        // centre, in music-box pixels
    float startY = 0.0f;                // the tooth's anchor height
    float left = 0.0f, right = 0.0f;    // horizontal extent, for repainting
    float trailLength = 0.0f;
    juce::ColourGradient trail;
    bool rising = false;
    float speed = 0.0f; // pixels per timer tick

    // The whole trail drawn once on the screen's pixels (its gradient moves
    // with the star), with the screen column its left edge falls in.
    juce::Image trailPicture;
    ScreenGrid trailPictureGrid; // unknown until drawn
    int trailPictureColumn = 0;
};
} // namespace lullora
