/*
 * Keeps named texts in one map; registering a name again replaces its text, and loading returns a
 * copy.
 */
#include "game/config/TextResources.h"

#include <map>

namespace Nimbo::TextResources {
namespace {
std::map<std::string, std::string, std::less<>>& Table()
{
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}
} // namespace

void Register(std::string name, std::string text) { Table()[std::move(name)] = std::move(text); }

std::optional<std::string> Load(std::string_view name)
{
    // The transparent comparator lets a string_view be looked up without building a string.
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

} // namespace Nimbo::TextResources
