// lullora-artwork: draws every picture of the window.
//
//   lullora-artwork draw <folder>                 the 87 pictures, as PNG
//   lullora-artwork sheet <folder> <sheet.png>    all of them on one contact sheet
//   lullora-artwork compose <folder> <out folder> the window laid out at 1x and 2x,
//                                                 at the smallest zoom (75 %), and
//                                                 the minified view
//
// The same sources give the same bytes on every run: no clock, no unseeded
// randomness, one thread.

#include "ArtworkCatalogue.h"
#include "ArtworkFonts.h"
#include "ContactSheet.h"
#include "PictureFolder.h"
#include "PngFiles.h"
#include "WindowComposer.h"

#include <cstdio>

namespace lullora::artwork
{
namespace
{
int fail (const juce::String& message)
{
    std::fprintf (stderr, "lullora-artwork: %s\n", message.toRawUTF8());
    return 1;
}

int drawAll (const ArtworkFonts& fonts, const juce::File& folder)
{
    if (! folder.createDirectory())
        return fail ("cannot create " + folder.getFullPathName());
    for (const auto& entry : artworkCatalogue())
    {
        const auto picture = entry.draw (fonts);
        if (picture.getWidth() != entry.width || picture.getHeight() != entry.height)
            return fail (entry.name + " came out " + juce::String (picture.getWidth()) + " x "
                         + juce::String (picture.getHeight()));
        if (! writePng (picture, folder.getChildFile (entry.name)))
            return fail ("cannot write " + entry.name);
    }
    return 0;
}

int compose (const ArtworkFonts& fonts, const juce::File& pictureFolder, const juce::File& out)
{
    if (! out.createDirectory())
        return fail ("cannot create " + out.getFullPathName());
    const PictureFolder pictures (pictureFolder);
    const bool ok = writePng (composeWindow (pictures, fonts, 1.0f, false), out.getChildFile ("window-composed.png"))
                    && writePng (composeWindow (pictures, fonts, 2.0f, false), out.getChildFile ("window-composed-2x.png"))
                    && writePng (composeWindow (pictures, fonts, 1.0f, true), out.getChildFile ("window-minified.png"))
                    && writePng (composeWindow (pictures, fonts, 0.75f, false), out.getChildFile ("window-composed-75.png"));
    return ok ? 0 : fail ("cannot write into " + out.getFullPathName());
}
} // namespace
} // namespace lullora::artwork

int main (int argc, char** argv)
{
    using namespace lullora::artwork;

    const juce::StringArray args (argv + 1, argc - 1);
    const ArtworkFonts fonts (juce::File (LULLORA_ARTWORK_FONT_DIR));
    if (! fonts.isValid())
        return fail ("the Roboto Mono fonts are missing from " LULLORA_ARTWORK_FONT_DIR);

    const auto arg = [&args] (int i) { return juce::File::getCurrentWorkingDirectory().getChildFile (args[i]); };
    if (args.size() == 2 && args[0] == "draw")
        return drawAll (fonts, arg (1));
    if (args.size() == 3 && args[0] == "sheet")
        return writePng (drawContactSheet (PictureFolder (arg (1)), fonts), arg (2)) ? 0 : fail ("cannot write the sheet");
    if (args.size() == 3 && args[0] == "compose")
        return compose (fonts, arg (1), arg (2));

    std::fprintf (stderr, "usage: lullora-artwork draw <folder>\n"
                          "       lullora-artwork sheet <folder> <sheet.png>\n"
                          "       lullora-artwork compose <folder> <output folder>\n");
    return 2;
}
