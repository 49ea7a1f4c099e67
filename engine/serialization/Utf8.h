#pragma once
// Strict UTF-8 check: shortest forms only, no surrogates, nothing above U+10FFFF.

#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);

// The text with U+FFFD in place of every byte that does not start a
// well-formed sequence. Valid text comes back as is.
std::string RepairUtf8(std::string_view text);

} // namespace engine
