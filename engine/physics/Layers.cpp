/*
 * Keeps one process-wide table of layer names and turns names into layer numbers and masks.
 * Lookups and renames share that table without a lock. A mask holds bits rather than names, so
 * renaming a layer leaves masks built earlier as they were.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine::physics {
namespace {
std::array<std::string, kLayerCount>& Names()
{
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(NameToLayer(name));
    return mask;
}

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer >= 0 && layer < kLayerCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

} // namespace engine::physics
