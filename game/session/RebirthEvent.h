#pragma once
// Raised once for each rebirth the player accepts, after its reset: what the
// achievements count rebirths by.

#include "engine/core/Event.h"

namespace Nimbo {

struct RebirthEvent {
    static inline engine::Event<> onRebirth;
};

} // namespace Nimbo
