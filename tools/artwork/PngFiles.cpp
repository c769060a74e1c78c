/*
 * Writes and reads whole PNG files with JUCE's PNG codec, reporting failure as false or a null
 * image.
 */
#include "PngFiles.h"

namespace lullora::artwork
{
bool writePng (const juce::Image& picture, const juce::File& file)
{
    // The old file is deleted first because FileOutputStream appends to an existing file rather
    // than truncating it.
    if (file.exists() && ! file.deleteFile())
        return false;
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;
    juce::PNGImageFormat png;
    // Flushing before the status check lets a failed final write count as failure.
    return png.writeImageToStream (picture, out) && (out.flush(), out.getStatus().wasOk());
}

juce::Image readPng (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    juce::PNGImageFormat png;
    // canUnderstand reads the header, so the stream is rewound before decoding.
    return png.canUnderstand (in) && in.setPosition (0) ? png.decodeImage (in) : juce::Image();
}
} // namespace lullora::artwork
