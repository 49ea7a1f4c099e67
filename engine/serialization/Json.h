#pragma once
// Strict JSON parsing for files read from disk: syntax errors, repeated keys
// in an object and nesting deeper than a bound are errors, never exceptions.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// The document, or nullopt with error set to the reason.
std::optional<nlohmann::json> ParseJsonStrict(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);

} // namespace engine
