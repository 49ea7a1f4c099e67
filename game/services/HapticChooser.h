#pragma once
// The haptic type an object plays (a button, a collectible), chosen by authoring.

#include "engine/core/Component.h"
#include "game/services/HapticPlayer.h"

namespace Nimbo {

class HapticChooser final : public engine::Component {
public:
    HapticTypes hapticType = HapticTypes::Selection;
};

} // namespace Nimbo
