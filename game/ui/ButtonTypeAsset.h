#pragma once
// An authored button type: which named colour preset it uses.

#include <memory>
#include <string>

#include "game/config/ButtonColorPreset.h"

namespace Nimbo {

class ButtonTypeAsset {
public:
    enum class ColorPreset { BlackVeil, Blue, Green, Green_2, Red, White, Yellow };
    ColorPreset colorPreset = ColorPreset::Blue;

    std::string colorPresetName() const;
    std::shared_ptr<ButtonColorPreset> GetColorPreset() const;
};

} // namespace Nimbo
