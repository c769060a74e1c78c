#pragma once

namespace lullora
{
// Marks a child component that is a window of its own (a popup, say): the
// rendering of the window behind it leaves it and everything in it alone.
class BVBackgroundLayer
{
};
} // namespace lullora
