#pragma once

// The painters: one function per kind of picture, each returning the picture at
// its designed pixel size (twice its display size).

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

namespace lullora::artwork
{
juce::Image drawNightSky();                             // "lu_bg_fondNEW.png", the whole window
juce::Image drawBrushedSheen();                         // "lu_bg_brus_overlay.png", over the sky
juce::Image drawCombPlate();                            // "lu_bg_rundad_metalcomb.png", the steel the teeth hang from
juce::Image drawEngravings (const ArtworkFonts& fonts); // "lu_bg_logo_labels_tracks.png"
juce::Image drawTooth (int index);                      // "lu_spets_(index + 1).png"
juce::Image drawCharacterSwitch (const ArtworkFonts& fonts, int position);
juce::Image drawRoomBox (bool large); // the lit outline of a room box
juce::Image drawFaderCap();
juce::Image drawZoomButton (bool pressed);
juce::Image drawCheckbox (bool ticked);
juce::Image drawStar (int band); // band 1 to 6, growing with the velocity

// Pixel size of each tooth picture: as wide as the tooth's area with a pixel to
// spare either side, as tall as the tooth from its top to the comb line.
int toothPictureWidth (int index);
int toothPictureHeight (int index);

// Pixel size of each star picture.
int starPictureSize (int band);
} // namespace lullora::artwork
