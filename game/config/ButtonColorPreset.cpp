/*
 * Maps a colour role to the preset's field, or passes the request on to the veil preset.
 */
#include "game/config/ButtonColorPreset.h"

#include "engine/core/Log.h"

namespace Nimbo {

glm::vec4 ButtonColorPreset::GetColor(ImageType _type, bool _isBlackVeil) const
{
    if (_isBlackVeil) {
        if (!blackVeilColorPreset) {
            engine::Log::Error("No blackVeil Preset in the scriptable " + name);
            return {1.f, 1.f, 1.f, 1.f};
        }
        // Passing false ends the lookup after one hop, so a veil preset that has its own veil, or
        // points to itself, cannot recurse.
        return blackVeilColorPreset->GetColor(_type, false);
    }
    switch (_type) {
    case ImageType::MainColor: return mainColor;
    case ImageType::LightColor0: return lightColor0;
    case ImageType::LightColor1: return lightColor1;
    case ImageType::LightColor2: return lightColor2;
    case ImageType::DarkColor0: return darkColor0;
    case ImageType::DarkColor1: return darkColor1;
    case ImageType::DarkColor2: return darkColor2;
    case ImageType::DarkColor3: return darkColor3;
    case ImageType::TitleColor: return titleColor;
    case ImageType::BtnOutlineColor: return btnOutlineColor;
    case ImageType::IconColor: return iconColor;
    case ImageType::IconOutlineColor: return iconOutlineColor;
    case ImageType::Black: return black;
    // White shares the final return with values outside the enum.
    case ImageType::White: break;
    }
    return white;
}

} // namespace Nimbo
