/*
 * Lays out every catalogued picture in rows on a sheet 1800 pixels wide, then paints it. A first
 * pass sizes each cell to the wider of its scaled picture and its caption. A cell that would pass
 * the right margin wraps to a new row whose top is below the tallest cell so far. A second pass
 * draws each cell's checkerboard, picture, name and pixel size. A missing picture gets an 80 by 80
 * empty checkerboard and an orange "missing" label.
 */
#include "ContactSheet.h"

#include "ArtworkCatalogue.h"

#include <algorithm>

namespace lullora::artwork
{
namespace
{
constexpr int sheetWidth = 1800;
constexpr int gap = 16;
constexpr int captionHeight = 32;
constexpr int largestShown = 560;

struct Cell
{
    juce::String name;
    juce::Image picture;
    juce::Rectangle<int> shown; // where the picture goes
    juce::Rectangle<int> area;  // picture and caption
};

// Only pictures wider than 560 are scaled, keeping their aspect ratio. For example, 1200 x 400
// becomes 560 x 186. Each side is at least 1.
juce::Point<int> shownSize (const juce::Image& picture)
{
    if (! picture.isValid())
        return { 80, 80 };
    const float scale = std::min (1.0f, static_cast<float> (largestShown) / static_cast<float> (picture.getWidth()));
    return { std::max (1, static_cast<int> (picture.getWidth() * scale)),
             std::max (1, static_cast<int> (picture.getHeight() * scale)) };
}

void drawCheckerboard (juce::Graphics& g, juce::Rectangle<int> area)
{
    constexpr int square = 8;
    // Saving and restoring keeps the clip from cutting off later cells and captions.
    g.saveState();
    g.reduceClipRegion (area);
    for (int y = area.getY(); y < area.getBottom(); y += square)
        for (int x = area.getX(); x < area.getRight(); x += square)
        {
            // Parity is counted from the cell's own corner, so every checkerboard starts light at
            // its top-left.
            const bool light = (((x - area.getX()) / square + (y - area.getY()) / square) & 1) == 0;
            g.setColour (light ? juce::Colour (0xff9a9a9a) : juce::Colour (0xff6a6a6a));
            g.fillRect (x, y, square, square);
        }
    g.restoreState();
}
} // namespace

juce::Image drawContactSheet (const PictureFolder& pictures, const ArtworkFonts& fonts)
{
    const auto captionFont = fonts.font (FontWeight::regular, 12.0f);
    std::vector<Cell> cells;
    int x = gap, y = gap, rowHeight = 0;
    for (const auto& entry : artworkCatalogue())
    {
        Cell cell { entry.name, pictures.get (entry.name), {}, {} };
        const auto size = shownSize (cell.picture);
        const int textWidth = static_cast<int> (captionFont.getStringWidthFloat (entry.name)) + 4;
        const int w = std::max (size.x, textWidth), h = size.y + captionHeight;
        if (x + w > sheetWidth - gap)
        {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        cell.area = { x, y, w, h };
        cell.shown = { x, y, size.x, size.y };
        cells.push_back (cell);
        x += w + gap;
        rowHeight = std::max (rowHeight, h);
    }

    // The height comes from the last row's top plus its tallest cell and a margin.
    juce::Image sheet (juce::Image::ARGB, sheetWidth, y + rowHeight + gap, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff1c1f24));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setFont (captionFont);
    for (const auto& cell : cells)
    {
        drawCheckerboard (g, cell.shown);
        if (cell.picture.isValid())
            g.drawImage (cell.picture, cell.shown.toFloat());
        const juce::String size = cell.picture.isValid() ? juce::String (cell.picture.getWidth()) + " x "
                                                               + juce::String (cell.picture.getHeight())
                                                         : juce::String ("missing");
        g.setColour (cell.picture.isValid() ? juce::Colour (0xffe0e6ee) : juce::Colours::orangered);
        // The name sits 2 pixels below the picture and the size 16 below it, each 14 tall, within
        // the 32-pixel caption space.
        g.drawText (cell.name, cell.area.getX(), cell.shown.getBottom() + 2, cell.area.getWidth(), 14,
                    juce::Justification::left);
        g.setColour (juce::Colour (0xff9aa6b6));
        g.drawText (size, cell.area.getX(), cell.shown.getBottom() + 16, cell.area.getWidth(), 14,
                    juce::Justification::left);
    }
    return sheet;
}
} // namespace lullora::artwork
