#pragma once
// Enumerations carried by the shop's unlockable content and the registry.

namespace Nimbo {

enum class UnlockableContentType { CHARACTER_SKIN = 0, HAIRCUT = 1, ACCESSORIES = 2 };

enum class UnlockableContentInstantiationType { ON_CHARACTER = 0, FREE_ITEM = 1, FX = 2 };

enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// 4 and 5 are not used by any claim path.
enum class ClaimType { Shop = 0, RV = 1, Tournament = 2, Mission = 3, Weekly = 6, WinPanel = 7, COUNT = 8 };

enum class UnlockFromCity { City0 = 0, City1 = 1, City2 = 2, City3 = 3 };

const char* ToString(UnlockableContentType type);

} // namespace Nimbo
