#pragma once

// Where the window puts each picture, in window pixels (880 x 600, y down).
// The pictures are drawn to land on these places; the composer lays them out
// the same way to show the whole window.

namespace lullora::artwork
{
struct Box
{
    float x, y, width, height;

    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
    constexpr float centreX() const { return x + width * 0.5f; }
    constexpr float centreY() const { return y + height * 0.5f; }
};

namespace layout
{
constexpr int windowWidth = 880;
constexpr int windowHeight = 600;
constexpr int minifiedHeight = 260;

// The music box: the teeth hang from its top and end on its comb line.
constexpr float musicBoxX = 26.0f;
constexpr float musicBoxY = 17.0f;

// The comb plate is stretched over this strip; the engravings picture is drawn
// unstretched with its top-left corner here.
constexpr Box combPlate { 0.0f, 0.0f, 880.0f, 210.0f };
constexpr float engravingsX = 60.0f;
constexpr float engravingsY = 10.0f;

constexpr Box characterSwitch { 357.0f, 11.0f, 140.0f, 116.0f };
constexpr Box roomSwitch { 510.0f, 20.0f, 97.0f, 96.0f };
constexpr Box roomMixFader { 608.0f, 5.0f, 50.0f, 113.0f };
constexpr Box spaceFader { 658.0f, -6.0f, 50.0f, 124.0f };
constexpr Box dampingFader { 708.0f, 5.0f, 40.0f, 113.0f };
constexpr Box volumeKnob { 748.0f, 13.0f, 113.0f, 110.0f };
constexpr Box zoomButton { 23.0f, 8.0f, 18.0f, 18.0f };
constexpr float zoomIconSize = 16.0f;

// The lit room boxes, drawn stretched into these places of the room switch.
constexpr Box smallRoomBox { 0.8f, 38.5f, 57.0f, 57.0f };
constexpr Box largeRoomBox { 23.1f, 0.5f, 73.5f, 73.0f };
// The box outline sits this far inside its picture, leaving room for the glow.
constexpr float roomBoxGlowMargin = 5.0f;
constexpr float roomBoxCornerRadius = 4.0f;

// The Room Mix cap: drawn at x = 7 of its fader, travelling 10 pixels short of
// either end.
constexpr float faderCapX = 7.0f;
constexpr float faderCapMargin = 10.0f;
constexpr float faderCapWidth = 36.0f;
constexpr float faderCapHeight = 14.0f;

// The white dots of the Space and Damping faders run along these lines.
constexpr float spaceDotX = 683.0f, dampingDotX = 728.0f;
constexpr float faderDotTop = 20.0f, faderDotBottom = 103.0f;

// The Volume knob's arc and dot circle.
constexpr float volumeCentreX = 801.0f, volumeCentreY = 68.0f;
constexpr float volumeArcRadius = 41.5f;
constexpr float volumeSweep = 2.3561945f; // 135 degrees either side of straight up

// Captions of the right-hand controls share one baseline.
constexpr float captionBaseline = 129.0f;
} // namespace layout

// The Character switch, in its own pixels (140 x 116): a rotary knob on the
// left pointing at one of four legend rows on the right, Modern at the top.
namespace characterLayout
{
constexpr float knobCentreX = 42.0f;
constexpr float knobCentreY = 58.0f;
constexpr float knobRadius = 25.0f;
constexpr float legendLeft = 89.0f;
constexpr float rowHeight = 29.0f;
constexpr float legendDotX = 94.0f;
constexpr float legendTextX = 100.0f;
constexpr int numPositions = 4;
constexpr const char* positionNames[numPositions] = { "ETERNAL", "ANTIQUE", "VINTAGE", "MODERN" };
constexpr const char* positionFileNames[numPositions] = { "eternal", "antique", "vintage", "modern" };

// Rows count from the bottom: Eternal (0) is the lowest, Modern (3) the top.
constexpr float rowCentreY (int position) { return (3 - position) * rowHeight + rowHeight * 0.5f; }
} // namespace characterLayout
} // namespace lullora::artwork
