#pragma once

// The Room switch: two overlapping boxes, a small room and a large one. A
// press and release on the same box selects it; the selected box glows more
// the more of the room is mixed in.

#include "widgets/BVBackgroundElement.h"
#include "widgets/BVParameterComponent.h"

#include <array>

namespace lullora
{
class RoomSwitch : public BVParameterComponent, public BVBackgroundElement
{
public:
    static constexpr int noBox = -1;
    static constexpr int smallBox = 0;
    static constexpr int largeBox = 1;

    RoomSwitch();

    // The box under a point; the small one where they overlap.
    static int boxAt (int x, int y);

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    void setLitOpacity (float opacity);
    float getLitOpacity() const noexcept { return litOpacity; }

    // The lit pictures of the small and the large box.
    std::array<juce::Image, 2> boxImages;

private:
    int32_t pressedBox = noBox;
    float litOpacity;
};
} // namespace lullora
