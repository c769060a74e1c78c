/*
 * Drives the zoom button and its settings list. init reads the per-user settings, fills the list
 * with six zoom items and a Minify item, and ticks the stored choices; applyStoredZoom then sets
 * the desktop-wide scale. Selections come back through listItemSelected, which applies them and
 * saves at once, while the Minify item's callback undoes the minified view. When no settings
 * object was given, every read falls back to the values currently held and every write is dropped.
 */
#include "editor/BVWindowZoom.h"

#include "assets/BVAssetManager.h"
#include "assets/BVGlobalSettings.h"
#include "assets/SettingKeys.h"
#include "editor/EditorFonts.h"
#include "widgets/ListItemWithCallback.h"

#include <cmath>

namespace lullora
{
namespace
{
// Every list item shares this look: its label below, transparent backgrounds in all states, and a
// 10 by 10 tick picture at the left with an 8 pixel margin.
BVListItem::Appearance itemAppearance (const juce::Image& tickOff)
{
    BVLabelStyle style;
    style.position = BVLabelStyle::below;
    style.textColour = juce::Colour (0xffcce2f4);
    style.selectedTextColour = juce::Colour (0xffffffff);
    style.pressedTextColour = juce::Colour (0xffcce2f4);
    style.backgroundColour = style.selectedBackgroundColour = style.pressedBackgroundColour = juce::Colour (0x00000000);
    style.cornerRadius = 0.0f;
    style.offset = {};
    style.font = juce::Font (EditorFonts::medium()).withHeight (13.0f);
    style.font.setHeight (15.5f);
    style.fontHeight = 15.5f;

    BVListItem::Appearance appearance (tickOff, style);
    appearance.iconPosition = BVListItem::iconAtLeft;
    appearance.iconMargin = 8.0f;
    appearance.iconWidth = 10.0f;
    appearance.iconHeight = 10.0f;
    return appearance;
}
} // namespace

void BVWindowZoom::init (juce::Component* parentComponent, BVGlobalSettings* globalSettings, BVAssetManager* assetManager)
{
    parent = parentComponent;
    settings = globalSettings;
    assets = assetManager;
    // Reloaded so that choices saved by other instances since the file was opened are seen.
    if (settings != nullptr)
        settings->properties->reload();

    // Without an asset manager the button and tick pictures stay null images.
    if (assets != nullptr)
    {
        zoomButton.normalImage = loadImageAsset (*assets, "lu_btn_zoom.png");
        zoomButton.pressedImage = loadImageAsset (*assets, "lu_btn_zoom_click.png");
        settingsList.checkboxOffImage = loadImageAsset (*assets, "checkbox_off.png");
        settingsList.checkboxOnImage = loadImageAsset (*assets, "checkbox_on.png");
    }
    zoomButton.usePressedImage = true;
    zoomButton.imageSize = { 16.0f, 16.0f };
    // The list counts as shown while it has a parent component, so a click toggles it.
    zoomButton.onClick = [this] (juce::Component*) {
        if (settingsList.getParentComponent() == nullptr)
            settingsList.show();
        else
            settingsList.hide();
    };

    settingsList.host = parent;
    settingsList.usePlate = true;
    settingsList.plate.colour = juce::Colour (0x00000000);
    settingsList.useFrameImages = false;
    settingsList.panelColour = juce::Colour (0xff202020);
    settingsList.background.fillColour = juce::Colour (0x00000000);
    settingsList.frameSize = 0.0f;
    settingsList.columns = 1;
    settingsList.itemHeight = 26.0f;
    settingsList.columnGap = 0.0f;
    settingsList.rowGap = 0.0f;
    settingsList.listDelegate = this;

    // Every item starts with the unticked picture.
    const auto appearance = itemAppearance (settingsList.checkboxOffImage);
    for (const auto* label : zoomLabels)
        settingsList.addItem (new ListItemWithIcon (label, appearance, 1));
    auto* minify = new ListItemWithCallback ("Minify", appearance, 2);
    minify->callback = [this] { leaveMinified(); };
    settingsList.addItem (minify);

    // The stored zoom is matched against the six percentages: "150" gives 1.5, then 150, then
    // index 3. A valid zoom that is not in the list, such as "130", leaves index 1 (100%) ticked,
    // though applyStoredZoom still applies 1.3.
    const int percent = (int) std::lround (getZoomFromSettings() * 100.0f);
    int zoomId = 1;
    for (size_t id = 0; id < zoomPercentages.size(); ++id)
        if (zoomPercentages[id] == percent)
            zoomId = (int) id;
    settingsList.selectItem (zoomId);

    const bool storedMinified = isMinifiedInSettings();
    if (storedMinified)
        settingsList.selectItem (LulloraSettingsList::minifyItemId);
    else
        settingsList.uncheckMinify();
    // Set after the ticks, taken from the settings or kept as before when the stored value fails
    // its check.
    minified = storedMinified;
}

void BVWindowZoom::applyStoredZoom()
{
    const float scale = getZoomFromSettings();
    // currentScale starts at 1.0, so a stored 100% leaves the global scale factor untouched.
    if (scale != currentScale)
    {
        currentScale = scale;
        // The desktop scale factor applies to every window of the process, not just this editor.
        juce::Desktop::getInstance().setGlobalScaleFactor (scale);
    }
    minified = isMinifiedInSettings();
}

void BVWindowZoom::listItemSelected (BVList*, BVListItem* item)
{
    // Minify runs the editor's callback before saving "1"; a zoom item's id is its index into
    // zoomPercentages, so 125% stores "125" and applies 1.25. Ids of neither kind change nothing,
    // but the list still closes.
    if (item->id == LulloraSettingsList::minifyItemId)
    {
        if (onMinify)
            onMinify (true);
        store (settings::minifiedKey, "1");
    }
    else if (item->id >= 0 && item->id < (int) zoomPercentages.size())
    {
        const int percent = zoomPercentages[(size_t) item->id];
        store (settings::zoomKey, juce::String (percent));
        currentScale = (float) percent * 0.01f;
        juce::Desktop::getInstance().setGlobalScaleFactor (currentScale);
    }
    settingsList.hide();
}

void BVWindowZoom::listClosed (BVList*) {}

// Run through the Minify item's callback: clears its tick, closes the list, restores the full view
// and saves "0".
void BVWindowZoom::leaveMinified()
{
    settingsList.uncheckMinify();
    settingsList.hide();
    if (onMinify)
        onMinify (false);
    store (settings::minifiedKey, "0");
}

// Reads the cached properties without reloading; a missing key gives "100", and a value outside
// 20..300, such as "500", keeps the scale in force.
float BVWindowZoom::getZoomFromSettings()
{
    if (settings == nullptr)
        return currentScale;
    const auto zoom = settings::acceptZoom (settings->properties->getValue (settings::zoomKey, settings::defaultZoom));
    return zoom ? *zoom * 0.01f : currentScale;
}

// A missing key gives "0"; text that reads as neither 0 nor 1 keeps the current flag.
bool BVWindowZoom::isMinifiedInSettings()
{
    if (settings == nullptr)
        return minified;
    const auto stored = settings::acceptMinified (
        settings->properties->getValue (settings::minifiedKey, settings::defaultMinified));
    return stored ? *stored : minified;
}

void BVWindowZoom::store (const char* key, const juce::String& value)
{
    if (settings == nullptr)
        return;
    settings->properties->setValue (key, value);
    // Saved at once rather than after the properties file's delay, so another instance's reload
    // sees the choice.
    settings->properties->save();
}
} // namespace lullora
