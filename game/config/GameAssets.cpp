/*
 * Builds the registry's lookup tables from its lists and answers currency and theme queries.
 * Initialize must run before GetCurrencyAsset, which searches the built table, whereas GetTheme
 * reads the themes directly.
 */
#include "game/config/GameAssets.h"

namespace Nimbo {

void GameAssets::Initialize()
{
    // Tables are emptied first, so a repeated call rebuilds them without stale entries.
    currencyAssetDictionary.clear();
    auto add = [this](const std::shared_ptr<CurrencyAsset>& asset) {
        if (!asset) return;
        for (auto& existing : currencyAssetDictionary) {
            if (existing->name() == asset->name()) {
                existing = asset;
                return;
            }
        }
        currencyAssetDictionary.push_back(asset);
    };
    // Secondary currencies come last and so win over a main one of the same name.
    for (const auto& asset : mainCurrencyAssetList) add(asset);
    for (const auto& asset : secondaryCurrencyAssetList) add(asset);

    collectibleAchievementAssetDictionary.Clear();
    for (const auto& entry : collectibleAchievementAssetList)
        collectibleAchievementAssetDictionary.Set(entry.type, entry);

    buttonColorPresetDictionary.clear();
    for (const auto& preset : buttonColorPresets)
        if (preset) buttonColorPresetDictionary[preset->name] = preset;
}

std::shared_ptr<CurrencyAsset> GameAssets::GetCurrencyAsset(std::string_view currencyName) const
{
    for (const auto& asset : currencyAssetDictionary)
        if (asset->name() == currencyName) return asset;
    return nullptr;
}

const ThemeProfile* GameAssets::GetTheme(const ThemeSettings& settings, int totalLevelDoneCount) const
{
    const int count = static_cast<int>(themes.size());
    if (count == 0) return nullptr;
    int index = settings.selectedTheme;
    if (index == -1) {
        const int perTheme = settings.levelCountBeforeNewTheme > 0 ? settings.levelCountBeforeNewTheme : 1;
        const int done = totalLevelDoneCount > 0 ? totalLevelDoneCount : 0;
        // With 3 themes and 5 levels each, 17 levels done give 17 / 5 = 3, and 3 % 3 = 0, the
        // first theme again.
        index = (done / perTheme) % count;
    }
    if (index < 0 || index >= count) return nullptr;
    // Points into the vector, so it is valid only until themes is resized or replaced.
    return &themes[static_cast<std::size_t>(index)];
}

} // namespace Nimbo
