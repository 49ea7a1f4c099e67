#pragma once
// Strict UTF-8 check: shortest forms only, no surrogates, nothing above U+10FFFF.

#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);

} // namespace engine
