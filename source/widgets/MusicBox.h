#pragma once

// The comb of the music box: 66 teeth, one per note from 31 to 96. A struck
// tooth vibrates, glows and shines a beam of light that fades out; clicking a
// tooth or sweeping across the comb plays the teeth under the pointer.
// Message thread only; the editor's timer drives the animation.

#include "widgets/MusicBoxTooth.h"
#include "widgets/PixelAlignedPicture.h"
#include "widgets/ToothGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace lullora
{
class MusicBox : public juce::Component
{
public:
    static constexpr int vibrationTableSize = 2048;

    MusicBox();

    // Gives tooth `index` its picture, builds its lit silhouette and sets how
    // fast its animation runs (the low teeth ring longer).
    void setToothImage (int index, const juce::Image& image);

    // Starts (or restarts) tooth `index`'s animation; other indices are ignored.
    void strikeTooth (int index);

    // Where a star leaves tooth `index`: the middle of its beam on the comb line.
    juce::Point<float> getToothAnchor (int index) const;

    // One timer tick: moves every struck tooth on, and repaints while any moves.
    void advanceAnimation();

    // Called with the note and the tooth's anchor when the mouse strikes a tooth.
    std::function<void (int note, juce::Point<float> anchor)> onToothStruck;

    const MusicBoxTooth& tooth (int index) const { return teeth[(size_t) index]; }
    float vibrationAt (int index) const { return vibrationTable[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    float amplitudeOf (const MusicBoxTooth& tooth) const;
    static juce::Rectangle<float> toothAreaOf (const MusicBoxTooth& tooth);
    static juce::Rectangle<float> beamOf (const MusicBoxTooth& tooth);

    void prepareScreenPictures (const ScreenGrid& grid);
    void press (int index);
    int toothAt (juce::Point<int> position, int skip) const;

    std::array<MusicBoxTooth, toothCount> teeth;
    int pressedTooth = -1;
    std::vector<float> vibrationTable;

    struct ScreenPictures
    {
        PixelAlignedPicture tooth, highlight, beam;
    };
    std::array<ScreenPictures, toothCount> screenPictures;
    ScreenGrid preparedGrid; // unknown until drawn, and after a change

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MusicBox)
};
} // namespace lullora
