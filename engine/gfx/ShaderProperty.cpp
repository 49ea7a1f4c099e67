#include "engine/gfx/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace engine::gfx {

namespace {
struct Registry {
    std::unordered_map<std::string, int> ids;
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
    auto it = r.ids.find(std::string(name));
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
