/*
 * Paints a control's static parts into the rendered background. paintOnBackground opens a Graphics
 * on the target image and doubles the owner's bounds into area. It then draws the plate, the
 * decoration and the caption in that order, so the caption lands on top. Each step is virtual.
 * getLabelArea places the caption box around the control relative to origin, and
 * labelJustification aligns the text toward the control.
 */
#include "widgets/BVBackgroundElement.h"

#include "widgets/BVDynamicImage.h"

namespace lullora
{
void BVBackgroundElement::paintElementImage (juce::Graphics& g, const juce::Rectangle<float>& area,
                                             const juce::Point<float>& origin)
{
    // Nothing is drawn without an image or where the clip is empty.
    if (! elementImage.isValid() || g.isClipEmpty())
        return;
    // The image is scaled to imageSize, centred in the area's size at origin, then shifted by
    // imageOffset. With area 200 x 100, origin (40, 60) and imageSize 120 x 80, the top-left is
    // (80, 70).
    const auto transform = juce::AffineTransform::scale (imageSize.x / (float) elementImage.getWidth(),
                                                         imageSize.y / (float) elementImage.getHeight())
                               .translated (origin.x + area.getWidth() / 2.0f - imageSize.x / 2.0f + imageOffset.x,
                                            origin.y + area.getHeight() / 2.0f - imageSize.y / 2.0f + imageOffset.y);
    g.drawImageTransformed (elementImage, transform);
}

void BVBackgroundElement::paintLabel (juce::Graphics& g, const juce::Rectangle<float>& area,
                                      const juce::Point<float>& origin)
{
    if (labelText.isEmpty())
        return;
    g.setFont (labelStyle.font);
    g.setColour (labelStyle.textColour);
    // true puts an ellipsis on text too long for the box.
    g.drawText (labelText, getLabelArea (area, origin), labelJustification (labelStyle.position), true);
}

void BVBackgroundElement::paintDecoration (juce::Graphics&, const juce::Rectangle<float>&, const juce::Point<float>&) {}

void BVBackgroundElement::paintOnBackground (juce::Component& owner, BVDynamicImage& target, juce::Point<float> origin)
{
    if (! target.getImage().isValid())
        return;
    juce::Graphics g (target.getImage());
    const auto bounds = owner.getBounds().toFloat();
    // The painters here use only the area's size; position comes from origin, which carries every
    // ancestor's offset.
    const juce::Rectangle<float> area (bounds.getX() * 2.0f, bounds.getY() * 2.0f, bounds.getWidth() * 2.0f,
                                       bounds.getHeight() * 2.0f);
    paintElementImage (g, area, origin);
    paintDecoration (g, area, origin);
    paintLabel (g, area, origin);
}

juce::Rectangle<float> BVBackgroundElement::getLabelArea (const juce::Rectangle<float>& area,
                                                          const juce::Point<float>& origin)
{
    if (labelText.isEmpty())
        return {};
    // The box is exactly as wide as the text and 5 pixels taller than the font height.
    const float w = labelStyle.font.getStringWidthFloat (labelText);
    const float h = labelStyle.fontHeight + 5.0f;
    const float aw = area.getWidth();
    const float ah = area.getHeight();
    float x = 0.0f;
    float y = 0.0f;
    // Take a "below" caption 60 wide, under a 200 x 100 area at origin (40, 60), with font height
    // 20. Its box is x = 40 + 100 - 30 = 110, y = 60 + 100 = 160, size 60 x 25.
    switch (labelStyle.position)
    {
        // A table aligned by column, kept as written.
        // clang-format off
        case BVLabelStyle::above:      x = origin.x + aw / 2 - w / 2; y = origin.y - h; break;
        case BVLabelStyle::right:      x = origin.x + aw;             y = origin.y + ah / 2 - h / 2; break;
        case BVLabelStyle::below:      x = origin.x + aw / 2 - w / 2; y = origin.y + ah; break;
        case BVLabelStyle::left:       x = origin.x - w;              y = origin.y + ah / 2 - h / 2; break;
        case BVLabelStyle::aboveLeft:  x = origin.x;                  y = origin.y - h; break;
        case BVLabelStyle::aboveRight: x = origin.x + aw - w;         y = origin.y - h; break;
        case BVLabelStyle::belowLeft:  x = origin.x;                  y = origin.y + ah; break;
        case BVLabelStyle::belowRight: x = origin.x + aw - w;         y = origin.y + ah; break;
        case BVLabelStyle::inside:     x = origin.x + aw / 2 - w / 2; y = origin.y + ah / 2 - h / 2; break;
        default: break; // an unknown position puts the box at the corner
            // clang-format on
    }
    // labelStyle.offset shifts the box after placement, whatever the position.
    return { x + labelStyle.offset.x, y + labelStyle.offset.y, w, h };
}

juce::Justification BVBackgroundElement::labelJustification (int position)
{
    // Each justification pushes the text toward the control's side of its box.
    switch (position)
    {
        case BVLabelStyle::above: return juce::Justification::centredBottom;
        case BVLabelStyle::right: return juce::Justification::centredLeft;
        case BVLabelStyle::below: return juce::Justification::centredTop;
        case BVLabelStyle::left: return juce::Justification::centredRight;
        case BVLabelStyle::aboveLeft: return juce::Justification::bottomLeft;
        case BVLabelStyle::aboveRight: return juce::Justification::bottomRight;
        case BVLabelStyle::belowLeft: return juce::Justification::topLeft;
        case BVLabelStyle::belowRight: return juce::Justification::topRight;
        // Inside, and any unknown position, centre the text.
        default: return juce::Justification::centred;
    }
}

void BVBackgroundElement::setAppearance (const juce::Image& newElementImage, const juce::String& newLabelText,
                                         const BVLabelStyle& style)
{
    // This also resets imageSize to the image's own size. Set imageSize after this call to draw
    // the image at another size.
    setElementImage (newElementImage);
    labelText = newLabelText;
    labelStyle = style;
}

void BVBackgroundElement::setElementImage (const juce::Image& image)
{
    elementImage = image;
    // An invalid image gives size 0, so nothing would be drawn even at full scale.
    imageSize = image.isValid() ? juce::Point<float> ((float) image.getWidth(), (float) image.getHeight())
                                : juce::Point<float>();
}
} // namespace lullora
