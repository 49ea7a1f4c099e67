#pragma once
// Named layers (0..31) and layer masks. Node::layer holds the number; content
// names the layers it uses once at start-up. Layer 0 is "Default".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

inline constexpr int kLayerCount = 32;

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer)
    {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
    // Unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr bool operator==(const LayerMask&) const = default;

    uint32_t value = 0;
};

} // namespace engine::physics
