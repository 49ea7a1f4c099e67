#pragma once
// PrefsFile: the text of prefs.json, {"ints":{..},"floats":{..},"strings":{..}}.
// Reading goes entry by entry, so one damaged entry costs only itself: a value
// of the wrong type or range, or a key given twice (both values), is skipped
// with its reason and the rest loads. Unknown sections are left alone.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::PrefsFile {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

inline constexpr int kMaxDepth = 64;

struct ReadResult {
    Values values;
    std::vector<std::string> skipped; // one reason per skipped entry
    // Set when the text is not a whole JSON object (cut short, not JSON):
    // values then holds the entries that were complete before the fault.
    std::string unreadable;
};

ReadResult Read(std::string_view text);
std::string Write(const Values& values);

} // namespace engine::PrefsFile
