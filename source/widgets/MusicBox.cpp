#include "widgets/MusicBox.h"

#include "widgets/ClippedImage.h"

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

MusicBox::MusicBox() : vibrationTable (makeVibrationTable())
{
    resized();
}

void MusicBox::setToothImage (int index, const juce::Image& image)
{
    if (index < 0 || index >= toothCount)
        return;

    auto& tooth = teeth[(size_t) index];
    tooth.toothImage = image;
    tooth.speed = (float) index / 65.0f * 0.01f + 0.005f;
    tooth.highlightImage = {};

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

void MusicBox::paint (juce::Graphics& g)
{
    for (const auto& tooth : teeth)
    {
        const float imageWidth = (float) tooth.toothImage.getWidth();
        const float imageHeight = (float) tooth.toothImage.getHeight();
        const int k = juce::jlimit (0, vibrationTableSize - 1, (int) ((float) vibrationTableSize * tooth.progress));
        const float amplitude = (1.0f - tooth.progress) * vibrationTable[(size_t) k];

        // A vibrating tooth shortens by up to 3 pixels.
        const float top = combBaseline - imageHeight / 2.0f - 0.5f;
        const juce::Rectangle<float> toothArea (tooth.tipRect.getX(), top, imageWidth / 2.0f,
                                                imageHeight / 2.0f - 3.0f * amplitude);
        if (tooth.toothImage.isValid())
            drawClipped (g, tooth.toothImage, toothArea);

        if (tooth.progress > 0.0f)
        {
            const auto& hit = tooth.hitRect;
            const juce::Rectangle<float> beam (hit.getX(), hit.getY(), hit.getWidth(), hit.getHeight() - imageHeight / 2.0f);

            // A transparency layer is as large as the clip: keep it to this
            // tooth's glow and beam, or every struck tooth would blend a layer
            // the size of the whole comb.
            juce::Graphics::ScopedSaveState state (g);
            if (! g.reduceClipRegion (toothArea.getUnion (beam).getSmallestIntegerContainer().expanded (1)))
                continue;

            g.beginTransparencyLayer (amplitude * (1.0f - tooth.progress));
            if (tooth.highlightImage.isValid())
                g.drawImage (tooth.highlightImage, toothArea, juce::RectanglePlacement::stretchToFit);

            const float beamBottom = juce::jmin (top + 2.0f, hit.getY() + 100.0f);
            g.setGradientFill (juce::ColourGradient (beamTopColour, 0.0f, hit.getY(), highlightColour, 0.0f, beamBottom, false));
            g.fillRect (beam);
            g.endTransparencyLayer();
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

void MusicBox::mouseUp (const juce::MouseEvent&)
{
    pressedTooth = -1;
}
} // namespace lullora
