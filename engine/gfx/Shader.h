#pragma once
// Shader: a named, built-in shader and the properties it declares. The GLSL
// itself lives with the device; this side is plain data, so materials,
// property blocks and global values work (and are testable) without GL.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/ShaderProperty.h"

namespace engine::gfx {

// Which program family the device uses to draw a material of this shader.
enum class ShaderKind { Toon, Unlit, Skybox, Particle };

struct ShaderPropertyInfo {
    std::string name;
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    glm::vec4 defaultValue{0.f};
    glm::vec2 range{0.f, 1.f}; // only for Range
};

class Shader {
public:
    Shader(std::string name, ShaderKind kind, std::vector<ShaderPropertyInfo> properties);

    // Built-ins: "Toon/Lit", "Toon/Transparent", "Unlit/Color", "Skybox/Gradient",
    // "Particles/Alpha", "Particles/Additive". Unknown names give null.
    static std::shared_ptr<Shader> Find(std::string_view name);

    const std::string& name() const { return m_name; }
    ShaderKind kind() const { return m_kind; }
    int propertyCount() const { return static_cast<int>(m_properties.size()); }
    const ShaderPropertyInfo& property(int index) const { return m_properties[static_cast<size_t>(index)]; }
    const std::vector<ShaderPropertyInfo>& properties() const { return m_properties; }
    // Index of a property in declaration order, -1 when not declared.
    int FindPropertyIndex(int id) const;
    int FindPropertyIndex(std::string_view name) const { return FindPropertyIndex(PropertyToID(name)); }

    // Scene-wide values every shader can read ("Global_RampThreshold", ...).
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, glm::vec4 value);
    static void SetGlobalColor(std::string_view name, glm::vec4 value) { SetGlobalVector(name, value); }
    static float GetGlobalFloat(std::string_view name);
    static glm::vec4 GetGlobalVector(std::string_view name);
    static bool HasGlobal(std::string_view name);
    // The value set for a property id, null when none was; valid until the next global write.
    static const glm::vec4* FindGlobal(int id);
    // Bumped on every global write; the device re-uploads only after a change.
    static uint64_t globalsVersion();

private:
    std::string m_name;
    ShaderKind m_kind;
    std::vector<ShaderPropertyInfo> m_properties;
    std::vector<int> m_indexById; // property id -> declaration index, -1 when absent
};

} // namespace engine::gfx
