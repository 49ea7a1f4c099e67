#pragma once
// The visual themes: a gradient sky and a matching distance fog each, cycled
// as the player's levels go by.

#include <vector>

#include "game/config/ThemeProfile.h"

namespace Nimbo::Content {

std::vector<ThemeProfile> AuthorThemes();

} // namespace Nimbo::Content
