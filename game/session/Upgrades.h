#pragma once
// An upgrade against the running game's save data.

#include <cstdint>

namespace Nimbo {
class UpgradeAsset;
}

namespace Nimbo::Upgrades {

int Level(const UpgradeAsset& upgrade);
std::uint64_t Price(const UpgradeAsset& upgrade);
float TotalValue(const UpgradeAsset& upgrade);
// Raises the saved level by one and reports "upgrade_done". Paying is the
// caller's job.
void Upgrade(UpgradeAsset& upgrade);

} // namespace Nimbo::Upgrades
