/*
 * Lists every picture as a name, an expected pixel size and a drawing function, and draws nothing
 * until a caller runs that function with fonts. Most sizes are layout sizes in display pixels
 * converted by pixels(), while tooth and star sizes come from their own functions. Only the
 * engravings and the character switch use the fonts.
 */
#include "ArtworkCatalogue.h"

#include "Canvas.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include "widgets/ToothGeometry.h"

#include <cmath>

namespace lullora::artwork
{
namespace
{
// Converts display pixels to picture pixels and rounds half away from zero: 10 becomes 20, and
// 10.3 becomes 20.6 and then 21.
int pixels (float displaySize) { return static_cast<int> (std::lround (displaySize * density)); }
} // namespace

std::vector<CataloguedPicture> artworkCatalogue()
{
    std::vector<CataloguedPicture> list;
    // Captures the list by reference, so each add appends to the vector that is returned.
    auto add = [&list] (juce::String name, int w, int h, std::function<juce::Image (const ArtworkFonts&)> draw) {
        list.push_back ({ std::move (name), w, h, std::move (draw) });
    };
    const int windowW = pixels (layout::windowWidth), windowH = pixels (layout::windowHeight);

    add ("lu_bg_fondNEW.png", windowW, windowH, [] (const ArtworkFonts&) { return drawNightSky(); });
    add ("lu_bg_brus_overlay.png", windowW, windowH, [] (const ArtworkFonts&) { return drawBrushedSheen(); });
    add ("lu_bg_rundad_metalcomb.png", pixels (layout::combPlate.width), pixels (layout::combPlate.height),
         [] (const ArtworkFonts&) { return drawCombPlate(); });
    // The engravings span from engravingsX to the right edge of the window and from engravingsY to
    // the bottom of the comb plate.
    add ("lu_bg_logo_labels_tracks.png", pixels (layout::windowWidth - layout::engravingsX),
         pixels (layout::combPlate.height - layout::engravingsY), [] (const ArtworkFonts& f) { return drawEngravings (f); });

    for (int i = 0; i < toothCount; ++i)
        add ("lu_spets_" + juce::String (i + 1) + ".png", toothPictureWidth (i), toothPictureHeight (i),
             [i] (const ArtworkFonts&) { return drawTooth (i); });

    const auto character = layout::characterSwitch;
    for (int p = 0; p < characterLayout::numPositions; ++p)
        add (juce::String ("lu_btn_character_") + characterLayout::positionFileNames[p] + ".png", pixels (character.width),
             pixels (character.height), [p] (const ArtworkFonts& f) { return drawCharacterSwitch (f, p); });

    add ("lu_btn_smallbox_active.png", pixels (layout::smallRoomBox.width), pixels (layout::smallRoomBox.height),
         [] (const ArtworkFonts&) { return drawRoomBox (false); });
    add ("lu_btn_bigbox_active.png", pixels (layout::largeRoomBox.width), pixels (layout::largeRoomBox.height),
         [] (const ArtworkFonts&) { return drawRoomBox (true); });
    add ("lu_btn_level_fadercap.png", pixels (layout::faderCapWidth), pixels (layout::faderCapHeight),
         [] (const ArtworkFonts&) { return drawFaderCap(); });

    const int zoom = pixels (layout::zoomIconSize);
    add ("lu_btn_zoom.png", zoom, zoom, [] (const ArtworkFonts&) { return drawZoomButton (false); });
    add ("lu_btn_zoom_click.png", zoom, zoom, [] (const ArtworkFonts&) { return drawZoomButton (true); });

    // Check boxes are a fixed 10 display pixels, which makes 20 picture pixels.
    add ("checkbox_on.png", pixels (10.0f), pixels (10.0f), [] (const ArtworkFonts&) { return drawCheckbox (true); });
    add ("checkbox_off.png", pixels (10.0f), pixels (10.0f), [] (const ArtworkFonts&) { return drawCheckbox (false); });

    // Bands 1 to 6, each drawn as a square.
    for (int band = 1; band <= 6; ++band)
        add ("lu_star_" + juce::String (band) + ".png", starPictureSize (band), starPictureSize (band),
             [band] (const ArtworkFonts&) { return drawStar (band); });
    return list;
}
} // namespace lullora::artwork
