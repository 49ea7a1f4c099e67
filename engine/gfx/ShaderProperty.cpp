/*
 * Hands out dense ids from 0 in order of first use, with a map for name to id and a list for id to
 * name. Ids therefore depend on call order and can differ between runs: save names, not ids.
 */
#include "engine/gfx/ShaderProperty.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace engine::gfx {

namespace {
// Looked up by string_view: a lookup of a known name builds no string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Registry {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    // Position equals id. A deque keeps references to its elements valid when it grows at the end,
    // so a reference from PropertyName() survives later registrations.
    std::deque<std::string> names;
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

int PropertyToID(std::string_view name)
{
    Registry& r = registry();
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(r.names.back(), id);
    return id;
}

const std::string& PropertyName(int id)
{
    static const std::string empty;
    Registry& r = registry();
    if (id < 0 || id >= static_cast<int>(r.names.size())) return empty;
    return r.names[static_cast<size_t>(id)];
}

} // namespace engine::gfx
