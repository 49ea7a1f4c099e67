#pragma once
// Celebrations on the screens: short sprite bursts over a win, a collect, a
// full gauge, a new turret level or a legendary item. They run on real time
// and draw from their own random sequence, so they never shift the game's.

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace engine::ui {
class UIParticleSystem;
}

namespace Nimbo::Content::screens {

enum class Cheer {
    Confetti,  // a won world: coloured paper thrown up and falling
    Coins,     // money collected: gold sparkles
    Sparkle,   // a gauge filled, an item equipped: stars thrown out
    Legendary, // a legendary item or a new turret level: a wide ring of stars
    Glint,     // a slow shimmer that loops while shown (legendary items, money counting up)
};

// A burst at `position` from `anchor` of the parent's rectangle, drawn over
// the parent's other children; it plays only when asked.
engine::ui::UIParticleSystem* Celebration(engine::Node* parent, Cheer cheer, glm::vec2 anchor = {0.5f, 0.5f},
                                          glm::vec2 position = {0.f, 0.f});

} // namespace Nimbo::Content::screens
