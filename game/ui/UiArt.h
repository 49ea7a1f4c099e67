#pragma once
// The pictures and colour presets the widgets draw with. The game's content
// hands them over at start; until then a widget draws without them.

#include <memory>
#include <string_view>

namespace engine::ui {
struct Sprite;
}

namespace Nimbo {
class ButtonColorPreset;
}

namespace Nimbo::UI {

class UiArt {
public:
    struct Set {
        using SpriteOf = const engine::ui::Sprite* (*)(std::string_view name);
        using PresetOf = std::shared_ptr<ButtonColorPreset> (*)(std::string_view name);

        SpriteOf currencyIcon;
        SpriteOf currencyOutline;
        PresetOf colorPreset;
    };

    static void Install(const Set& art) { s_art = art; }
    // Null before the art is handed over, or for a name it does not know.
    static const engine::ui::Sprite* CurrencyIcon(std::string_view currency)
    {
        return s_art.currencyIcon ? s_art.currencyIcon(currency) : nullptr;
    }
    static const engine::ui::Sprite* CurrencyOutline(std::string_view currency)
    {
        return s_art.currencyOutline ? s_art.currencyOutline(currency) : nullptr;
    }
    static std::shared_ptr<ButtonColorPreset> ColorPreset(std::string_view name)
    {
        return s_art.colorPreset ? s_art.colorPreset(name) : nullptr;
    }

private:
    static inline Set s_art{};
};

} // namespace Nimbo::UI
