/*
 * Gives the y of the comb plate's lower edge at any window x as a polyline through each tooth's
 * centre, at its top plus combEdgeOverlap. The first and last segments are extended beyond the
 * outer teeth.
 */
#include "CombEdge.h"

#include "WindowLayout.h"

#include "widgets/ToothGeometry.h"

namespace lullora::artwork
{
namespace
{
float toothCentreX (int i)
{
    const auto hit = toothHitRect (i);
    return layout::musicBoxX + hit.x + hit.width * 0.5f;
}

float toothEdgeY (int i) { return toothAreas[i].top + combEdgeOverlap; }

float lineThrough (int a, int b, float x)
{
    const float t = (x - toothCentreX (a)) / (toothCentreX (b) - toothCentreX (a));
    return toothEdgeY (a) + (toothEdgeY (b) - toothEdgeY (a)) * t;
}
} // namespace

float combEdgeY (float windowX)
{
    if (windowX <= toothCentreX (0))
        return lineThrough (0, 1, windowX);
    // Finds the first tooth centre at or right of x and interpolates from its left neighbour. This
    // needs at least two teeth.
    for (int i = 1; i < toothCount; ++i)
        if (windowX <= toothCentreX (i))
            return lineThrough (i - 1, i, windowX);
    return lineThrough (toothCount - 2, toothCount - 1, windowX);
}
} // namespace lullora::artwork
