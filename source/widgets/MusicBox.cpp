#include "widgets/MusicBox.h"

#include <cmath>

namespace lullora
{
namespace
{
const juce::Colour highlightColour { 0xcce3e3e3 };
const juce::Colour beamTopColour { 0x00e3e3e3 };

// A rectified sine whose frequency rises from 3.2 to 4.8 cycles over the
// table: the envelope of a tooth's vibration as it rings out.
std::vector<float> makeVibrationTable()
{
    std::vector<float> table (MusicBox::vibrationTableSize);
    for (size_t k = 0; k < table.size(); ++k)
    {
        const float t = (float) k / (float) MusicBox::vibrationTableSize;
        table[k] = std::abs (std::sin (juce::MathConstants<float>::twoPi * t * (0.8f * t + 3.2f)));
    }
    return table;
}

} // namespace

MusicBox::MusicBox() : vibrationTable (makeVibrationTable()) { resized(); }

void MusicBox::setToothImage (int index, const juce::Image& image)
{
    if (index < 0 || index >= toothCount)
        return;

    auto& tooth = teeth[(size_t) index];
    tooth.toothImage = image;
    tooth.speed = (float) index / 65.0f * 0.01f + 0.005f;
    tooth.highlightImage = {};
    preparedGrid = {}; // the screen pictures are drawn again at the next paint

    if (image.isValid())
    {
        juce::Image highlight (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        juce::Graphics g (highlight);
        g.reduceClipRegion (image, {});
        g.fillAll (highlightColour);
        tooth.highlightImage = highlight;
    }
}

void MusicBox::strikeTooth (int index)
{
    if (index < 0 || index >= toothCount)
        return;

    teeth[(size_t) index].struck = true;
    teeth[(size_t) index].progress = 0.0f;
}

juce::Point<float> MusicBox::getToothAnchor (int index) const
{
    const auto& tooth = teeth[(size_t) juce::jlimit (0, toothCount - 1, index)];
    return { tooth.beamX + tooth.beamWidth / 2.0f, combBaseline };
}

void MusicBox::advanceAnimation()
{
    bool animating = false;
    for (auto& tooth : teeth)
    {
        if (tooth.struck && tooth.progress < tooth.speed + 1.0f)
        {
            tooth.progress += tooth.speed;
            if (tooth.progress > 1.0f)
            {
                tooth.progress = 0.0f;
                tooth.struck = false;
            }
            animating = true;
        }
        else
        {
            tooth.progress = 0.0f;
        }
    }

    if (animating)
        repaint();
}

void MusicBox::resized()
{
    preparedGrid = {};
    for (int i = 0; i < toothCount; ++i)
    {
        auto& tooth = teeth[(size_t) i];
        const auto tip = toothTipRect (i);
        const auto hit = toothHitRect (i);
        tooth.tipRect = { tip.x, tip.y, tip.width, tip.height };
        tooth.hitRect = { hit.x, hit.y, hit.width, hit.height };
        tooth.beamWidth = hit.width;
        tooth.beamX = hit.x;
    }
}

float MusicBox::amplitudeOf (const MusicBoxTooth& tooth) const
{
    const int k = juce::jlimit (0, vibrationTableSize - 1, (int) ((float) vibrationTableSize * tooth.progress));
    return (1.0f - tooth.progress) * vibrationTable[(size_t) k];
}

juce::Rectangle<float> MusicBox::toothAreaOf (const MusicBoxTooth& tooth)
{
    // The tooth at rest: its picture at half size, ending on the comb line.
    const float imageHeight = (float) tooth.toothImage.getHeight();
    const float top = combBaseline - imageHeight / 2.0f - 0.5f;
    return { tooth.tipRect.getX(), top, (float) tooth.toothImage.getWidth() / 2.0f, imageHeight / 2.0f };
}

juce::Rectangle<float> MusicBox::beamOf (const MusicBoxTooth& tooth)
{
    const auto& hit = tooth.hitRect;
    return { hit.getX(), hit.getY(), hit.getWidth(), hit.getHeight() - (float) tooth.toothImage.getHeight() / 2.0f };
}

void MusicBox::prepareScreenPictures (const ScreenGrid& grid)
{
    for (size_t i = 0; i < teeth.size(); ++i)
    {
        const auto& tooth = teeth[i];
        auto& pictures = screenPictures[i];
        const auto toothArea = toothAreaOf (tooth);
        pictures.tooth.prepare (grid, toothArea, [&] (juce::Graphics& g) {
            if (tooth.toothImage.isValid())
                g.drawImage (tooth.toothImage, toothArea, juce::RectanglePlacement::stretchToFit);
        });
        pictures.highlight.prepare (grid, toothArea, [&] (juce::Graphics& g) {
            if (tooth.highlightImage.isValid())
                g.drawImage (tooth.highlightImage, toothArea, juce::RectanglePlacement::stretchToFit);
        });
        const auto beam = beamOf (tooth);
        pictures.beam.prepare (grid, beam, [&] (juce::Graphics& g) {
            const float beamBottom = juce::jmin (toothArea.getY() + 2.0f, beam.getY() + 100.0f);
            g.setGradientFill (
                juce::ColourGradient (beamTopColour, 0.0f, beam.getY(), highlightColour, 0.0f, beamBottom, false));
            g.fillRect (beam);
        });
    }
    preparedGrid = grid;
}

void MusicBox::paint (juce::Graphics& g)
{
    // The teeth, their lit silhouettes and their beams are kept at the
    // screen's scale: the comb repaints every tick while it rings.
    const auto grid = ScreenGrid::of (*this, g);
    if (grid != preparedGrid)
        prepareScreenPictures (grid);

    for (size_t i = 0; i < teeth.size(); ++i)
    {
        const auto& tooth = teeth[i];
        const auto& pictures = screenPictures[i];
        // A vibrating tooth shortens by up to 3 pixels from below.
        const float halfHeight = (float) tooth.toothImage.getHeight() / 2.0f;
        const float amplitude = amplitudeOf (tooth);
        const float shortening = halfHeight > 0.0f ? 1.0f - 3.0f * amplitude / halfHeight : 1.0f;
        pictures.tooth.drawSqueezed (g, shortening);

        if (tooth.progress > 0.0f)
        {
            // The lit silhouette and the beam fade together. They meet on at
            // most one row of pixels, so each is drawn at the glow's opacity
            // directly rather than through a transparency layer.
            juce::Graphics::ScopedSaveState state (g);
            g.setOpacity (amplitude * (1.0f - tooth.progress));
            pictures.highlight.drawSqueezed (g, shortening);
            pictures.beam.draw (g);
        }
    }
}

int MusicBox::toothAt (juce::Point<int> position, int skip) const
{
    for (int i = 0; i < toothCount; ++i)
        if (i != skip && teeth[(size_t) i].hitRect.contains (position.toFloat()))
            return i;
    return -1;
}

void MusicBox::press (int index)
{
    pressedTooth = index;
    strikeTooth (index);
    if (onToothStruck)
        onToothStruck (index + lowestToothNote, getToothAnchor (index));
}

void MusicBox::mouseDown (const juce::MouseEvent& event)
{
    if (const int index = toothAt (event.getPosition(), -1); index >= 0)
        press (index);
}

void MusicBox::mouseDrag (const juce::MouseEvent& event)
{
    // A sweep plays each tooth once, as the pointer enters it.
    if (pressedTooth < 0)
        return;
    if (const int index = toothAt (event.getPosition(), pressedTooth); index >= 0)
        press (index);
}

void MusicBox::mouseUp (const juce::MouseEvent&) { pressedTooth = -1; }
} // namespace lullora
