#include "AssertionWatch.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace lullora::host
{
namespace
{
constexpr char assertionText[] = "JUCE Assertion failure";
// The framework's LV2 adapter looks for NaN in its own buffer before the
// plug-in runs; when a block is longer than the one before, it has just grown
// that buffer without clearing it (and allocated on the audio thread), so the
// check reads uninitialised memory. The plug-in clears the buffer first thing.
constexpr const char* adapterQuirkSites[] = { "juce_LV2_Client.cpp:557" };
constexpr char adapterQuirkText[] = "framework adapter assertion (its own buffer, not the plug-in's)";

bool isAdapterQuirk (const std::string& line)
{
    for (const auto* site : adapterQuirkSites)
        if (line.find (site) != std::string::npos)
            return true;
    return false;
}

// A line no framework prints, written to find where the stream has got to.
constexpr char marker[] = "\x01validate-marker\x01";

void writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fd, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= (size_t) written;
    }
}
} // namespace

AssertionWatch::AssertionWatch()
{
    int ends[2];
    if (::pipe (ends) != 0)
        return;
    std::fflush (stderr);
    readEnd = ends[0];
    writeEnd = ends[1];
    originalError = ::dup (STDERR_FILENO);
    ::dup2 (writeEnd, STDERR_FILENO);
    reader = std::thread ([this] { readLoop(); });
}

AssertionWatch::~AssertionWatch()
{
    if (readEnd < 0)
        return;
    std::fflush (stderr);
    ::dup2 (originalError, STDERR_FILENO);
    ::close (writeEnd);
    reader.join();
    ::close (readEnd);
    ::close (originalError);
}

void AssertionWatch::sync()
{
    std::fflush (stderr);
    int wanted;
    {
        std::lock_guard<std::mutex> lock (mutex);
        wanted = ++markersSent;
    }
    // Written unlocked: the reader may need the lock to drain a full pipe.
    const std::string line = std::string (marker) + "\n";
    writeAll (writeEnd, line.data(), line.size());
    std::unique_lock<std::mutex> lock (mutex);
    markerSeen.wait (lock, [&] { return markersRead >= wanted; });
}

juce::StringArray AssertionWatch::collect()
{
    if (readEnd < 0)
        return {};
    sync();
    std::lock_guard<std::mutex> lock (mutex);
    juce::StringArray found;
    found.swapWith (assertions);
    return found;
}

juce::StringArray AssertionWatch::collectAdapterQuirks()
{
    if (readEnd < 0)
        return {};
    sync();
    std::lock_guard<std::mutex> lock (mutex);
    juce::StringArray found;
    found.swapWith (adapterQuirks);
    return found;
}

void AssertionWatch::readLoop()
{
    std::string pending;
    char chunk[4096];
    for (;;)
    {
        const auto got = ::read (readEnd, chunk, sizeof (chunk));
        if (got <= 0)
            break;
        pending.append (chunk, (size_t) got);

        size_t end;
        while ((end = pending.find ('\n')) != std::string::npos)
        {
            auto line = pending.substr (0, end);
            pending.erase (0, end + 1);
            std::lock_guard<std::mutex> lock (mutex);
            // Another thread's unfinished line may have come before the marker.
            bool hadMarker = false;
            for (size_t at; (at = line.find (marker)) != std::string::npos;)
            {
                line.erase (at, sizeof (marker) - 1);
                ++markersRead;
                hadMarker = true;
                markerSeen.notify_all();
            }
            if (hadMarker && line.empty())
                continue;
            const auto at = line.find (assertionText);
            if (at != std::string::npos && isAdapterQuirk (line))
            {
                line.replace (at, sizeof (assertionText) - 1, adapterQuirkText);
                adapterQuirks.add (juce::String (line).trim());
            }
            else if (at != std::string::npos)
            {
                assertions.add (juce::String (line).trim());
            }
            writeAll (originalError, line.data(), line.size());
            writeAll (originalError, "\n", 1);
        }
    }
    writeAll (originalError, pending.data(), pending.size());
}

juce::String AssertionWatch::summarise (const juce::StringArray& lines)
{
    juce::StringArray distinct;
    for (const auto& line : lines)
        distinct.addIfNotAlreadyThere (line);
    juce::String text;
    for (const auto& line : distinct)
    {
        int count = 0;
        for (const auto& other : lines)
            count += other == line ? 1 : 0;
        text << (text.isEmpty() ? "" : "; ") << line << " (" << count << "x)";
    }
    return text;
}
} // namespace lullora::host
