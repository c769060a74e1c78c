/*
 * Turns text into a glyph path placed by its baseline and either its left edge or the centre of
 * its ink. It then paints that path three times so the letters look cut into the plate: a shadow
 * shifted up, a highlight shifted down, and the face on top.
 */
#include "Lettering.h"

#include "Palette.h"

namespace lullora::artwork
{
juce::Path textPath (const juce::String& text, const juce::Font& font, float x, float baseline, bool centred)
{
    juce::GlyphArrangement glyphs;
    // The text is laid out at the origin with y = 0 as the baseline, so the translation below is
    // the only placement.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    // The advance of the last letter carries the letter spacing; measure the ink.
    const auto ink = glyphs.getBoundingBox (0, -1, true);
    // Centred text moves by the centre of its ink. Left-aligned text keeps the glyphs' own offset
    // from the origin and starts at x.
    path.applyTransform (juce::AffineTransform::translation (centred ? x - ink.getCentreX() : x, baseline));
    return path;
}

namespace
{
// Order matters: each fill covers the one before, so only a half-pixel lip of shadow above and a
// half-pixel edge of highlight below stay visible.
void drawEngraved (juce::Graphics& g, const juce::Path& letters, juce::Colour face)
{
    g.setColour (palette::engravedShadow.withAlpha (0.85f));
    g.fillPath (letters, juce::AffineTransform::translation (0.0f, -0.5f));
    g.setColour (palette::engravedHighlight);
    g.fillPath (letters, juce::AffineTransform::translation (0.0f, 0.5f));
    g.setColour (face);
    g.fillPath (letters);
}
} // namespace

void drawEngravedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, float centreX, float baseline,
                       juce::Colour face)
{
    drawEngraved (g, textPath (text, font, centreX, baseline, true), face);
}

void drawEngravedTextFrom (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x, float baseline,
                           juce::Colour face)
{
    drawEngraved (g, textPath (text, font, x, baseline, false), face);
}
} // namespace lullora::artwork
