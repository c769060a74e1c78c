#pragma once

// The zoom button in the window's corner and its list: six zoom factors for
// every window of the plug-in, and the minified view. Both choices are saved
// at once in the per-user settings and restored when a window opens.

#include "editor/LulloraSettingsList.h"
#include "widgets/BVButton.h"

#include <array>
#include <functional>

namespace lullora
{
class BVAssetManager;
class BVGlobalSettings;

class BVWindowZoom : public BVList::Delegate
{
public:
    static constexpr std::array<int, 6> zoomPercentages { 75, 100, 125, 150, 175, 200 };
    static constexpr int listX = 25, listY = 30, listWidth = 80;

    ~BVWindowZoom() override = default;

    // Loads the button and tick pictures, builds the list and ticks what the
    // settings hold. The editor then adds the button and sets onMinify, and
    // calls applyStoredZoom.
    void init (juce::Component* parentComponent, BVGlobalSettings* globalSettings, BVAssetManager* assetManager);

    // Applies the stored zoom to every window of the plug-in if it differs
    // from the one this object applied last.
    void applyStoredZoom();

    void listItemSelected (BVList* list, BVListItem* item) override;
    void listClosed (BVList* list) override;

    float getZoomFromSettings();
    bool isMinifiedInSettings();

    std::function<void (bool minified)> onMinify;
    const std::array<const char*, 6> zoomLabels { "75%", "100%", "125%", "150%", "175%", "200%" };
    float currentScale = 1.0f;
    bool minified = false;
    juce::Component* parent = nullptr;
    BVGlobalSettings* settings = nullptr;
    BVAssetManager* assets = nullptr;
    BVButton zoomButton;
    LulloraSettingsList settingsList;

private:
    void leaveMinified();
    void store (const char* key, const juce::String& value);
};
} // namespace lullora
