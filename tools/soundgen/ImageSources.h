#pragma once

// The early reflections of a shoebox room by the image-source method: every
// mirror image of the source in the six walls, with its delay and its level
// (the product of the walls' reflection factors over the distance).

#include "RoomDesign.h"

#include <vector>

namespace lullora
{
namespace soundgen
{
struct Arrival
{
    double delay;     // seconds
    double amplitude; // 1 / distance in metres times the reflection losses
};

// All arrivals at `mic` no later than maxDelay, sorted by delay.
std::vector<Arrival> imageSourceArrivals (const RoomDesign& room, Point mic, double maxDelay);

// Only the images that bounced between the two side walls (the walls at y = 0
// and y = width) and nowhere else: a corridor's flutter echo.
std::vector<Arrival> sideWallArrivals (const RoomDesign& room, Point mic, double maxDelay);

double distanceBetween (Point a, Point b);
} // namespace soundgen
} // namespace lullora
