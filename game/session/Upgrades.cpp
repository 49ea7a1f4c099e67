/*
 * Applies an upgrade asset to the session's save data, so callers need not pass that data
 * themselves. Every call needs a bound session root.
 */
#include "game/session/Upgrades.h"

#include "game/save/GameDatas.h"
#include "game/save/UpgradeAsset.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/Session.h"

namespace Nimbo::Upgrades {

int Level(const UpgradeAsset& upgrade) { return upgrade.UpgradeLevel(Session::datas()); }

std::uint64_t Price(const UpgradeAsset& upgrade) { return upgrade.UpgradePrice(Session::datas()); }

float TotalValue(const UpgradeAsset& upgrade) { return upgrade.GetUpgradeTotalValue(Session::datas()); }

void Upgrade(UpgradeAsset& upgrade)
{
    GameDatas& datas = Session::datas();
    upgrade.Upgrade(datas);
    // The level is read again after the raise, so going from 3 to 4 reports 4.
    AnalyticsManager::SendEvent("upgrade_done",
        {{"upgrade_type", upgrade.upgradeName()}, {"upgrade_level", upgrade.UpgradeLevel(datas)}}, false);
}

} // namespace Nimbo::Upgrades
