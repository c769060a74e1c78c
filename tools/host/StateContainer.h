#pragma once

#include <juce_core/juce_core.h>

namespace lullora::host
{
// Finds the plug-in's own saved record inside the state a hosting format
// hands back, and puts a replacement in its place, so that damaged records
// reach the plug-in's reader rather than being turned away by the host's
// container parser.
//
// VST3 (JUCE's host): a binary-wrapped XML "VST3PluginState" whose
// <IComponent> holds, in base64, the component state: the plug-in's record,
// then the private block JUCE's VST3 adapter appends (a zero word, the
// private data, its size as a 64-bit word, the text "JUCEPrivateData").
// LV2 (JUCE's host): a Turtle preset whose "...:StateString" property holds
// the record in base64.
class StateContainer
{
public:
    explicit StateContainer (const juce::MemoryBlock& hostState);

    bool found() const noexcept { return kind != Kind::unknown; }
    const char* formatName() const noexcept;

    // The plug-in's own bytes.
    const juce::MemoryBlock& record() const noexcept { return ownRecord; }
    // Everything the format's adapter inside the plug-in reads: the record and,
    // for VST3, the adapter's private block after it.
    juce::MemoryBlock payload() const;

    // Whether the VST3 adapter would parse a damaged private block from this
    // payload: it ends in the adapter's marker but not with the intact block.
    // (The adapter trusts the block's size word and asserts on damaged
    // contents; the plug-in never sees such data, so these cases test the
    // framework rather than the plug-in.)
    bool adapterReadsDamagedBlock (const juce::MemoryBlock& payload) const;

    // The host state with a different record (the adapter's block kept) or
    // a different payload.
    juce::MemoryBlock withRecord (const juce::MemoryBlock& record) const;
    juce::MemoryBlock withPayload (const juce::MemoryBlock& payload) const;

private:
    enum class Kind
    {
        unknown,
        vst3,
        lv2
    };

    Kind kind = Kind::unknown;
    juce::MemoryBlock original, ownRecord, adapterBlock;
    // LV2: where the base64 text of the record sits in the Turtle document.
    int textStart = 0, textEnd = 0;
};
} // namespace lullora::host
