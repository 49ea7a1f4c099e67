#pragma once
// The named button colour presets of the game (the asset registry's
// dictionary of presets): bright candy colours, each with the grey preset
// used while a button is veiled.

#include <memory>
#include <string_view>

#include "game/config/ButtonColorPreset.h"

namespace Nimbo::Content {

class ButtonColorPresets {
public:
    // BlackVeil, Blue, Green, Green_2, Red, White, Yellow; null for other names.
    static std::shared_ptr<ButtonColorPreset> Get(std::string_view name);
};

} // namespace Nimbo::Content
