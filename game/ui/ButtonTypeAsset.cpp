/*
 * Turns the preset value of a button type into the name under which its colours are looked up.
 */
#include "game/ui/ButtonTypeAsset.h"

#include <iterator>

#include "game/ui/UiArt.h"

namespace Nimbo {

std::string ButtonTypeAsset::colorPresetName() const
{
    // Indexed by the enum value, so both must keep the same order: Green_2 is 3 and picks the
    // fourth name.
    static const char* const kNames[] = {"BlackVeil", "Blue", "Green", "Green_2", "Red", "White", "Yellow"};
    const auto i = static_cast<size_t>(colorPreset);
    return i < std::size(kNames) ? kNames[i] : "";
}

std::shared_ptr<ButtonColorPreset> ButtonTypeAsset::GetColorPreset() const
{
    return UI::UiArt::ColorPreset(colorPresetName());
}

} // namespace Nimbo
