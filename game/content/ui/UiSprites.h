#pragma once
// The game's generated sprite set, registered in the UI atlas on first use:
// white (tintable) rounded rectangles with their outline and shadow, circles,
// rings and gauge rings, glows and shines, the "Soft" coin, and icons for the
// four powers, the three boosts and the menus (settings, shop, the goals' trophy, home, lock,
// close, sound, music, vibration, notifications; the last four also struck
// through, as "Icon/SoundOff" and so on, for their off state), the frame rate
// and quality settings, videos and their AD mark, revive, blast radius and
// the power upgrades: one picture for one thing.

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
struct Sprite;
}

namespace Nimbo::Content {

class UiSprites {
public:
    // Null for a name not in the set.
    static const engine::ui::Sprite* Get(std::string_view name);
    static const std::vector<std::string>& Names();
    // The icon of a currency (the coin for "Soft" and any unknown one).
    static const engine::ui::Sprite* CurrencyIcon(std::string_view currency);
    static const engine::ui::Sprite* CurrencyOutline(std::string_view currency);
};

} // namespace Nimbo::Content
