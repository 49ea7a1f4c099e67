#pragma once
// An upgrade definition: its level lives in the save data under its name;
// price and value follow from the level.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/uikit/Sprite.h"
#include "game/config/CurrencyAsset.h"

namespace Nimbo {

class GameDatas;

class UpgradeAsset {
public:
    static inline int upgradeLevelThreshold = 5; // levels per progress-bar segment
    static inline engine::Event<const std::string&> onUpgradeDone;

    explicit UpgradeAsset(std::string name = {}) : m_name(std::move(name)) {}

    glm::vec4 upgradeColor{0.f, 0.f, 0.f, 1.f};
    const engine::ui::Sprite* sprite = nullptr;
    const engine::ui::Sprite* outlineSprite = nullptr;
    int maxUpgradeLevel = -1; // -1: no limit
    bool canBeUpgradedWithRV = true;
    bool canBeUpgradedAtLevel0 = true;
    std::shared_ptr<CurrencyAsset> upgradeCurrencyAsset;
    std::uint64_t firstUpgradePrice = 0;
    std::uint64_t upgradePrice = 0;
    float priceMultiplier = 1.f;
    float upgradeBaseValue = 0.f;
    float upgradeValueMultiplier = 1.f; // also picks the price rule

    const std::string& upgradeName() const { return m_name; }

    // Against the save data given; Upgrades reads the running game's.
    int UpgradeLevel(const GameDatas& datas) const;
    std::uint64_t UpgradePrice(const GameDatas& datas) const;
    // Level 0 costs firstUpgradePrice; then linear when the value multiplier
    // is 1, exponential otherwise. Negative levels (a damaged save) cost as level 0.
    std::uint64_t GetUpgradePrice(int level) const;

    int GetClampedUpgradeLevel(int _upgradeLevel) const;
    float GetUpgradeTotalValue(const GameDatas& datas) const;
    float GetUpgradeTotalValueFromProgress(int _progress) const;
    static int GetLeftUpgradeProgressionToThresholdFromUpgradeLevel(int upgradeLevel);

    // Raises the saved level by one and raises onUpgradeDone. Paying and
    // reporting are the caller's job.
    void Upgrade(GameDatas& datas);

    // Equal to 1 within a relative tolerance of one millionth.
    static bool IsOne(float multiplier);
    // A single-precision price truncated to an integer; NaN and negatives are
    // 0, anything past the unsigned 64-bit range its largest value.
    static std::uint64_t TruncatePrice(float price);

private:
    std::string m_name;
};

} // namespace Nimbo
