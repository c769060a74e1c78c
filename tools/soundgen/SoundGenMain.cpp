// lullora-soundgen <output-folder>
// Synthesises the music-box recordings and the two room responses the plug-in
// embeds. The output is the same, byte for byte, on every run.

#include "SoundFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: lullora-soundgen <output-folder>\n");
        return 2;
    }

    std::error_code error;
    std::filesystem::create_directories (argv[1], error);
    if (error)
    {
        std::fprintf (stderr, "lullora-soundgen: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    if (lullora::soundgen::writeSoundFiles (argv[1]).empty())
    {
        std::fprintf (stderr, "lullora-soundgen: cannot write the sound files into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
