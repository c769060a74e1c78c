/*
 * Splits the state a JUCE host returns into the host's wrapper, the plug-in's own record and, for
 * VST3, the adapter's trailing private block, and rebuilds a host state around replacement bytes.
 * The constructor tries VST3 first (binary-wrapped XML with an IComponent child) and otherwise
 * scans the bytes as LV2 Turtle text. Kind stays unknown when neither layout is found. payload and
 * withRecord join a record to the kept adapter block, and withPayload wraps bytes into a copy
 * rebuilt from the unchanged original state.
 */
#include "StateContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <string>

namespace lullora::host
{
namespace
{
constexpr char adapterMagic[] = "JUCEPrivateData";
constexpr size_t magicSize = sizeof (adapterMagic) - 1;
constexpr char lv2Property[] = "StateString>";

std::string asText (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// The least significant byte comes first: bytes 01 02 followed by six zeros read as 0x0201.
juce::uint64 readLittleEndian64 (const juce::uint8* bytes)
{
    juce::uint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

StateContainer::StateContainer (const juce::MemoryBlock& hostState) : original (hostState)
{
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        if (auto* component = xml->getChildByName ("IComponent"))
        {
            juce::MemoryBlock whole;
            // A base64 failure returns with kind unknown. Once the XML has parsed, the LV2 scan is
            // never tried.
            if (! whole.fromBase64Encoding (component->getAllSubText().trim()))
                return;
            kind = Kind::vst3;
            ownRecord = whole;

            const auto size = whole.getSize();
            const auto* bytes = static_cast<const juce::uint8*> (whole.getData());
            // At least 16 bytes must sit before the 15-byte marker, room for the zero word and the
            // size word.
            if (size >= magicSize + 16 && std::memcmp (bytes + size - magicSize, adapterMagic, magicSize) == 0)
            {
                const auto privateSize = readLittleEndian64 (bytes + size - magicSize - 8);
                // Example: 100 bytes with a size word of 20 pass the limit 100-15-16 = 69, giving
                // recordSize 49 and an adapter block of the last 51 bytes. A size word larger than
                // the room leaves the whole decode as the record, with no adapter block.
                if (privateSize <= size - magicSize - 16)
                {
                    const auto recordSize = (size_t) (size - magicSize - 16 - privateSize);
                    ownRecord.setSize (recordSize);
                    adapterBlock = juce::MemoryBlock (bytes + recordSize, size - recordSize);
                }
            }
        }
        return;
    }

    const auto text = asText (hostState);
    // Only the first occurrence counts, and both quotes are searched from the property name
    // onward.
    const auto property = text.find (lv2Property);
    if (property == std::string::npos)
        return;
    const auto open = text.find ('"', property);
    const auto close = open == std::string::npos ? std::string::npos : text.find ('"', open + 1);
    if (close == std::string::npos)
        return;
    // The offsets are stored before decoding and mark the text between the quotes, which
    // withPayload replaces.
    textStart = (int) open + 1;
    textEnd = (int) close;
    // If decoding fails, kind stays unknown, so found() is false even though the offsets were set.
    if (! ownRecord.fromBase64Encoding (juce::String (text.substr (open + 1, close - open - 1))))
        return;
    kind = Kind::lv2;
}

const char* StateContainer::formatName() const noexcept
{
    return kind == Kind::vst3 ? "VST3" : kind == Kind::lv2 ? "LV2" : "unknown";
}

juce::MemoryBlock StateContainer::payload() const
{
    auto whole = ownRecord;
    whole.append (adapterBlock.getData(), adapterBlock.getSize());
    return whole;
}

bool StateContainer::adapterReadsDamagedBlock (const juce::MemoryBlock& candidate) const
{
    const auto size = candidate.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (candidate.getData());
    // A payload that has lost the marker, for example through truncation, returns false and is fed
    // as ordinary damage.
    if (size < magicSize || std::memcmp (bytes + size - magicSize, adapterMagic, magicSize) != 0)
        return false;
    const auto blockSize = adapterBlock.getSize();
    // A flip inside the record alone leaves the tail intact and returns false. A flip in the size
    // word keeps the marker but changes the tail and returns true.
    return blockSize == 0 || size < blockSize
           || std::memcmp (bytes + size - blockSize, adapterBlock.getData(), blockSize) != 0;
}

juce::MemoryBlock StateContainer::withRecord (const juce::MemoryBlock& record) const
{
    auto whole = record;
    whole.append (adapterBlock.getData(), adapterBlock.getSize());
    return withPayload (whole);
}

juce::MemoryBlock StateContainer::withPayload (const juce::MemoryBlock& newPayload) const
{
    if (kind == Kind::vst3)
    {
        // Kind vst3 is set only after this same original parsed and had IComponent, so reparsing
        // it finds the child again.
        auto xml = juce::AudioProcessor::getXmlFromBinary (original.getData(), (int) original.getSize());
        auto* component = xml->getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (newPayload.toBase64Encoding());
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
        return result;
    }
    if (kind == Kind::lv2)
    {
        const auto text = asText (original);
        // The new base64 text is spliced between the original quotes, and the rest of the Turtle
        // is kept byte for byte.
        const auto replaced = text.substr (0, (size_t) textStart) + newPayload.toBase64Encoding().toStdString()
                              + text.substr ((size_t) textEnd);
        return juce::MemoryBlock (replaced.data(), replaced.size());
    }
    // For an unknown layout, the bytes are returned unwrapped.
    return newPayload;
}
} // namespace lullora::host
