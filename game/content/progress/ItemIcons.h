#pragma once
// The shop items' icons, painted in the item's two colours: a turret for a
// skin, a tile for a tile style, a burst of sparks for a shot effect. Each
// has a dark outline variant drawn behind it.

#include <string>

#include <glm/vec4.hpp>

#include "game/config/ContentEnums.h"

namespace engine::ui {
struct Sprite;
}

namespace Nimbo::Content {

const engine::ui::Sprite* ItemIcon(UnlockableContentType type, const std::string& name, glm::vec4 main, glm::vec4 accent);
const engine::ui::Sprite* ItemIconOutline(UnlockableContentType type);

} // namespace Nimbo::Content
