#include "GeneratedPictures.h"

#include "widgets/ToothGeometry.h"

#include <cmath>

namespace lullora::artwork_test
{
std::vector<DesignedPicture> designedPictures()
{
    std::vector<DesignedPicture> list {
        { "lu_bg_fondNEW.png", 1760, 1200 }, // the whole window
        { "lu_bg_brus_overlay.png", 1760, 1200 },
        { "lu_bg_rundad_metalcomb.png", 1760, 420 },   // stretched over 880 x 210
        { "lu_bg_logo_labels_tracks.png", 1640, 400 }, // from (60, 10) to the plate's corner
    };
    for (int i = 0; i < toothCount; ++i)
    {
        // From the picture's left edge past the tooth's area with a pixel to
        // spare, and from the tooth's top down to the comb line.
        const auto hit = toothHitRect (i);
        const int width = static_cast<int> (std::ceil ((hit.right() - static_cast<float> (toothX[i]) + 1.0f) * 2.0f));
        const int height = static_cast<int> (std::lround (hit.height * 2.0f));
        list.push_back ({ "lu_spets_" + juce::String (i + 1) + ".png", width, height });
    }
    for (const char* position : { "eternal", "antique", "vintage", "modern" })
        list.push_back ({ juce::String ("lu_btn_character_") + position + ".png", 280, 232 });
    list.insert (list.end(), {
                                 { "lu_btn_smallbox_active.png", 114, 114 }, // drawn into 57 x 57
                                 { "lu_btn_bigbox_active.png", 147, 146 },   // drawn into 73.5 x 73
                                 { "lu_btn_level_fadercap.png", 72, 28 },
                                 { "lu_btn_zoom.png", 32, 32 },
                                 { "lu_btn_zoom_click.png", 32, 32 },
                                 { "checkbox_on.png", 20, 20 },
                                 { "checkbox_off.png", 20, 20 },
                             });
    // Stars from 8 to 30 display pixels, growing with the velocity band.
    const int starSizes[] = { 16, 22, 30, 38, 48, 60 };
    for (int band = 1; band <= 6; ++band)
        list.push_back ({ "lu_star_" + juce::String (band) + ".png", starSizes[band - 1], starSizes[band - 1] });
    return list;
}

juce::File artworkFolder() { return juce::File (LULLORA_ARTWORK_DIR); }

juce::Image decodePng (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    juce::PNGImageFormat png;
    if (! png.canUnderstand (in) || ! in.setPosition (0))
        return {};
    return png.decodeImage (in);
}
} // namespace lullora::artwork_test
