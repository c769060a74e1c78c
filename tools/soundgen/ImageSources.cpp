/*
 * Lists the early reflections of a rectangular room by mirroring the source across its walls axis
 * by axis, keeping images within the distance sound travels in the maximum delay. Each axis image
 * records its bounces off the near and far wall; those counts pick the per-surface amplitude
 * factors, and the distance sets both the delay and the 1/d spreading. Results come back sorted by
 * delay.
 */
#include "ImageSources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lullora
{
namespace soundgen
{
namespace
{
// One axis of the lattice: the image coordinate and how often it met the wall
// at 0 and the wall at the far end.
struct AxisImage
{
    double position;
    int nearBounces, farBounces;
};

// Allen and Berkley: an image at (1 - 2p) * s + 2 n L has met the wall at 0
// |n - p| times and the wall at L |n| times.
AxisImage axisImage (double source, double size, int n, int p)
{
    // Example: a source at 1 m on a 4 m axis with n = 1, p = 1 lands at 7, with no bounce at 0 and
    // one at 4: its mirror in the far wall.
    return { (1 - 2 * p) * source + 2.0 * n * size, std::abs (n - p), std::abs (n) };
}
} // namespace

double distanceBetween (Point a, Point b)
{
    return std::sqrt ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

std::vector<Arrival> imageSourceArrivals (const RoomDesign& room, Point mic, double maxDelay)
{
    const double c = roomSynthesis.speedOfSound;
    const double maxDistance = maxDelay * c;
    // Absorption is taken as energy, so each bounce keeps its square root in amplitude; x and y
    // walls share one factor, z = 0 is the floor and the far z wall the ceiling.
    const double wall = std::sqrt (1.0 - room.wallAbsorption);
    const double floor = std::sqrt (1.0 - room.floorAbsorption);
    const double ceiling = std::sqrt (1.0 - room.ceilingAbsorption);

    // Neighbouring images lie 2 × size apart, so this many on each side reach past maxDistance;
    // e.g. 30 m over a 5 m side gives ceil(3) + 1 = 4.
    const auto reach = [maxDistance] (double size) { return static_cast<int> (std::ceil (maxDistance / (2.0 * size))) + 1; };
    const int nx = reach (room.size.x), ny = reach (room.size.y), nz = reach (room.size.z);

    std::vector<Arrival> arrivals;
    for (int i = -nx; i <= nx; ++i)
        for (int px = 0; px < 2; ++px)
        {
            const auto ax = axisImage (room.source.x, room.size.x, i, px);
            for (int j = -ny; j <= ny; ++j)
                for (int py = 0; py < 2; ++py)
                {
                    const auto ay = axisImage (room.source.y, room.size.y, j, py);
                    for (int k = -nz; k <= nz; ++k)
                        for (int pz = 0; pz < 2; ++pz)
                        {
                            const auto az = axisImage (room.source.z, room.size.z, k, pz);
                            // n = p = 0 on all three axes is the unmirrored source: the direct
                            // path, with losses 1.
                            const double d = distanceBetween ({ ax.position, ay.position, az.position }, mic);
                            if (d > maxDistance)
                                continue;

                            const int wallBounces = ax.nearBounces + ax.farBounces + ay.nearBounces + ay.farBounces;
                            const double losses = std::pow (wall, wallBounces) * std::pow (floor, az.nearBounces)
                                                  * std::pow (ceiling, az.farBounces);
                            arrivals.push_back ({ d / c, losses / d });
                        }
                }
        }

    // std::sort is not stable, so arrivals with equal delays come out in no set order.
    std::sort (arrivals.begin(), arrivals.end(), [] (const Arrival& a, const Arrival& b) { return a.delay < b.delay; });
    return arrivals;
}

std::vector<Arrival> sideWallArrivals (const RoomDesign& room, Point mic, double maxDelay)
{
    const double c = roomSynthesis.speedOfSound;
    const double maxDistance = maxDelay * c;
    const double wall = std::sqrt (1.0 - room.wallAbsorption);
    const int ny = static_cast<int> (std::ceil (maxDistance / (2.0 * room.size.y))) + 1;

    std::vector<Arrival> arrivals;
    for (int j = -ny; j <= ny; ++j)
        for (int py = 0; py < 2; ++py)
        {
            const auto ay = axisImage (room.source.y, room.size.y, j, py);
            const int bounces = ay.nearBounces + ay.farBounces;
            // x and z stay at the source's, so only side-wall images are reached; bounces > 0
            // drops the direct path.
            const double d = distanceBetween ({ room.source.x, ay.position, room.source.z }, mic);
            if (bounces > 0 && d <= maxDistance)
                arrivals.push_back ({ d / c, std::pow (wall, bounces) / d });
        }

    std::sort (arrivals.begin(), arrivals.end(), [] (const Arrival& a, const Arrival& b) { return a.delay < b.delay; });
    return arrivals;
}
} // namespace soundgen
} // namespace lullora
