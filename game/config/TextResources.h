#pragma once
// Text resources by name: authored texts (lists, captions) the game loads
// when it first needs them. Content registers them before the scenes run.

#include <optional>
#include <string>
#include <string_view>

namespace Nimbo::TextResources {

void Register(std::string name, std::string text);
// Empty when nothing is registered under that name.
std::optional<std::string> Load(std::string_view name);

} // namespace Nimbo::TextResources
