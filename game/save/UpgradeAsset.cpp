/*
 * Works out an upgrade's price and value from its level, which is read from the save data under
 * the upgrade's name. upgradeValueMultiplier picks between linear and exponential growth for both.
 */
#include "game/save/UpgradeAsset.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/save/GameDatas.h"

namespace Nimbo {
std::uint64_t UpgradeAsset::TruncatePrice(float price)
{
    // Negated so that NaN, which fails the comparison, gives 0 as well.
    if (!(price > 0.f)) return 0;
    // As a float the constant rounds to 2 to the power 64, so whatever passes this test fits the
    // cast.
    if (price >= 18446744073709551615.f) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(price);
}

bool UpgradeAsset::IsOne(float multiplier)
{
    const float tolerance = std::max(1e-6f * std::max(std::fabs(multiplier), 1.f),
        8.f * std::numeric_limits<float>::denorm_min());
    return std::fabs(1.f - multiplier) < tolerance;
}

int UpgradeAsset::UpgradeLevel(const GameDatas& datas) const { return datas.GetUpgradeLevel(m_name); }

std::uint64_t UpgradeAsset::UpgradePrice(const GameDatas& datas) const { return GetUpgradePrice(UpgradeLevel(datas)); }

std::uint64_t UpgradeAsset::GetUpgradePrice(int level) const
{
    if (level <= 0) return firstUpgradePrice;
    if (IsOne(upgradeValueMultiplier)) {
        std::uint64_t price = 0;
        // With upgradePrice 100, level 3 costs 400; an overflow gives the largest value.
        if (__builtin_mul_overflow(upgradePrice, static_cast<std::uint64_t>(level) + 1, &price))
            return std::numeric_limits<std::uint64_t>::max();
        return price;
    }
    return TruncatePrice(std::pow(priceMultiplier, static_cast<float>(level)) * static_cast<float>(upgradePrice));
}

int UpgradeAsset::GetClampedUpgradeLevel(int _upgradeLevel) const
{
    if (maxUpgradeLevel != -1 && _upgradeLevel >= maxUpgradeLevel) return maxUpgradeLevel;
    return _upgradeLevel;
}

float UpgradeAsset::GetUpgradeTotalValue(const GameDatas& datas) const
{
    return GetUpgradeTotalValueFromProgress(UpgradeLevel(datas));
}

float UpgradeAsset::GetUpgradeTotalValueFromProgress(int _progress) const
{
    if (IsOne(upgradeValueMultiplier)) return upgradeBaseValue * static_cast<float>(_progress + 1);
    return upgradeBaseValue * std::pow(upgradeValueMultiplier, static_cast<float>(_progress));
}

int UpgradeAsset::GetLeftUpgradeProgressionToThresholdFromUpgradeLevel(int upgradeLevel)
{
    // Levels done inside the current segment: level 7 with a threshold of 5 gives 2.
    return upgradeLevel % upgradeLevelThreshold;
}

void UpgradeAsset::Upgrade(GameDatas& datas)
{
    // Raised before the event, so listeners can read the new level.
    datas.IncreaseUpgradeLevel(m_name);
    onUpgradeDone.Invoke(m_name);
}

} // namespace Nimbo
