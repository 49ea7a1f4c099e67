#pragma once
// The registry of shared content: level, planet, turret and power templates,
// currencies, shop content and themes. Initialize builds the lookup maps.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Template.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/common/SerializableDictionary.h"
#include "game/config/ButtonColorPreset.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameConfig.h"
#include "game/config/ThemeProfile.h"
#include "game/config/UnlockableContent.h"

namespace Nimbo {

class GameAssets {
public:
    // Carried by content and achievements; nothing reads the values.
    enum class CollectibleType { Type0 = 0, Type1 = 1, Type2 = 2, Type3 = 3 };
    struct CollectibleAchievementAsset {
        CollectibleType type = CollectibleType::Type0;
    };
    class CollectibleAchievementAssetDictionary
        : public SerializableDictionary<CollectibleType, CollectibleAchievementAsset> {};

    std::vector<engine::Template> gameLevels; // in play order
    std::vector<engine::Template> planets;    // cycled
    std::vector<engine::Template> objectsAtCenterOfPlanets;
    std::shared_ptr<engine::physics::PhysicsMaterial> planetPartPhysicMaterial; // of every planet fragment
    std::vector<engine::Template> mergeObjects; // turret of each level, index level - 1
    std::vector<glm::vec4> tileColors;          // tile tint of each level, index level - 1
    engine::Template meteoriteProjectile;
    engine::Template nukeProjectile;
    engine::Template lightningProjectile;
    engine::Template moneyWonNumber;

    std::vector<std::shared_ptr<CurrencyAsset>> mainCurrencyAssetList;
    std::vector<std::shared_ptr<CurrencyAsset>> secondaryCurrencyAssetList;
    // Built by Initialize, in insertion order (a later duplicate name replaces
    // the earlier asset in place).
    std::vector<std::shared_ptr<CurrencyAsset>> currencyAssetDictionary;

    std::vector<std::shared_ptr<ButtonColorPreset>> buttonColorPresets;
    std::map<std::string, std::shared_ptr<ButtonColorPreset>, std::less<>> buttonColorPresetDictionary; // by name
    std::vector<std::shared_ptr<ButtonColorPreset>> rarityColorPresetArray; // by Rarity

    std::vector<UnlockableContentInfo> unlockableContentInfoArray; // one per UnlockableContentType
    std::vector<std::shared_ptr<UnlockableContent>> winPanelUnlockableContentArray;
    // The powers' upgrades, sold by the upgrade popup.
    std::vector<std::shared_ptr<UpgradeAsset>> powerUpgradeAssets;

    std::vector<CollectibleAchievementAsset> collectibleAchievementAssetList;
    CollectibleAchievementAssetDictionary collectibleAchievementAssetDictionary;

    std::vector<ThemeProfile> themes;

    const std::vector<engine::Template>& levels() const { return gameLevels; }

    void Initialize();
    std::shared_ptr<CurrencyAsset> GetCurrencyAsset(std::string_view currencyName) const;

    // selectedTheme -1 picks by progress: (levels done / levels per theme) mod
    // theme count. Null when there is no theme to pick.
    const ThemeProfile* GetTheme(const ThemeSettings& settings, int totalLevelDoneCount) const;
};

} // namespace Nimbo
