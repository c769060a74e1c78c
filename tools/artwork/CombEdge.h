#pragma once

// The lower edge of the comb plate, in window pixels: a line through the
// tooth tops, a little below them so each tooth's root lies on the plate.

namespace lullora::artwork
{
// How far below a tooth's top the plate's edge runs.
constexpr float combEdgeOverlap = 1.2f;

float combEdgeY (float windowX);
} // namespace lullora::artwork
