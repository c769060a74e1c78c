/*
 * Helpers that give each asset test its own scratch folder, write byte vectors to files, rewrite a
 * file under an open reader, encode one-colour PNGs and patch little-endian words in an archive's
 * bytes.
 */
#include "AssetTestFiles.h"

#include <fstream>

#include <unistd.h>

namespace lullora::testing
{
juce::File freshFolder (const juce::String& name)
{
    // One folder per test process: ctest runs these tests side by side.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("lullora-asset-tests")
                      .getChildFile (juce::String ((int) ::getpid()))
                      .getChildFile (name);
    // Clears whatever an earlier test left under the same name before making the folder again.
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

void writeBytes (const juce::File& file, const std::vector<uint8_t>& bytes)
{
    file.deleteFile();
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.data(), bytes.size());
}

void overwriteInPlace (const juce::File& file, const std::vector<uint8_t>& bytes)
{
    // The trunc flag empties the existing file rather than replacing it, so the contents end where
    // the new bytes end.
    std::ofstream out (file.getFullPathName().toStdString(),
                       std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
}

std::vector<uint8_t> pngBytes (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    const auto* data = static_cast<const uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}

void putWord (std::vector<uint8_t>& bytes, std::size_t offset, uint32_t word)
{
    // Lowest byte first: 0x7fffffff is written as ff ff ff 7f.
    for (int shift = 0; shift < 32; shift += 8)
        bytes[offset + (std::size_t) shift / 8] = (uint8_t) (word >> shift);
}
} // namespace lullora::testing
