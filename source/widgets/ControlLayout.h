#pragma once

// The geometry and feel of the instrument's knobs, switches and faders, in
// component pixels. The bounds the window gives them are part of the same
// artwork: the unlit parts (scales, slots, unlit boxes) are in its background.

#include <cstdint>

namespace lullora
{
namespace KnobFeel
{
constexpr float halfSweep = 2.3561945f; // 135 degrees either side of straight up
// Drag gains: the Volume knob sweeps its range over 244 pixels, the
// Character switch over 136.
constexpr float volumeSensitivity = 0.45f;
constexpr float characterSensitivity = 0.85f;
} // namespace KnobFeel

namespace VolumeKnobLook
{
constexpr float centreShiftX = -3.5f; // the dial's centre sits left of the component's
constexpr float ringRadius = 42.0f;   // the ring picture is 84 x 84
constexpr float arcRadius = 41.5f;
constexpr float arcThickness = 1.0f;
constexpr uint32_t ringStartColour = 0x80FFFFFF;
constexpr uint32_t ringEndColour = 0xFFFFFFFF;
constexpr int ringTableSize = 256;
constexpr float dotDiameter = 10.0f;
constexpr uint32_t glowColour = 0x4DFFFFFF;
constexpr float glowBaseRadius = 5.0f;
constexpr float glowRadiusPerValue = 11.0f;
} // namespace VolumeKnobLook

namespace CharacterSwitchLook
{
constexpr int numPositions = 4;
constexpr int numPositionImages = 8;
// Presses from this x on fall on the position legend at the switch's right.
constexpr int legendLeft = 89;
// A press that moves this far is a turn, not a click on the legend.
constexpr int clickSlop = 4;
} // namespace CharacterSwitchLook

namespace RoomSwitchLook
{
// Box 0, the small room, wins where the two overlap.
constexpr int smallMinY = 39, smallMaxY = 95, smallMaxX = 57; // x > 0
constexpr int largeMinX = 24, largeMaxX = 96, largeMaxY = 73; // y > 0
constexpr float smallBoxArea[4] = { 0.8f, 38.5f, 57.0f, 57.0f };
constexpr float largeBoxArea[4] = { 23.1f, 0.5f, 73.5f, 73.0f };
constexpr float initialLitOpacity = 0.2f;
} // namespace RoomSwitchLook

namespace FaderLook
{
constexpr float initialValue = 0.5f;
constexpr float dotDiameter = 10.0f;
constexpr uint32_t glowColour = 0x4DFFFFFF;
constexpr float glowBaseRadius = 5.0f;
constexpr float glowRadiusPerValue = 11.0f;
// Room Mix: a picture cap drawn at half its pixel size, its top edge 10 px
// from either end of the travel.
constexpr float capX = 7.0f;
constexpr float capMargin = 10.0f;
// Space: dot travel from height - 15 (value 0) up to 26 (value 1).
constexpr float spaceTop = 26.0f;
constexpr float spaceTravelLoss = 41.0f;
// Damping: dot travel from height - 15 up to 15.
constexpr float dampTop = 15.0f;
constexpr float dampTravelLoss = 30.0f;
} // namespace FaderLook
} // namespace lullora
