/*
 * Keeps a material's values in a vector parallel to its shader's property list: filled with the
 * defaults, then addressed by the index the shader returns for an id. Blend mode, culling and
 * queue get their starting values from the shader's name and kind, and each value actually stored
 * raises the version.
 */
#include "engine/gfx/Material.h"

#include "engine/core/Log.h"

namespace engine::gfx {

Material::Material(std::shared_ptr<Shader> shader, std::string name) : m_shader(std::move(shader)), m_name(std::move(name))
{
    ENGINE_ASSERT(m_shader != nullptr, "a material needs a shader");
    m_values.reserve(m_shader->properties().size());
    for (const auto& p : m_shader->properties()) m_values.push_back(p.defaultValue);
    const std::string& s = m_shader->name();
    if (s == "Toon/Transparent" || s == "Particles/Alpha") m_blend = BlendMode::Alpha;
    if (s == "Particles/Additive") m_blend = BlendMode::Additive;
    if (m_shader->kind() == ShaderKind::Particle) m_cull = CullMode::None;
    // Queues start at 1000 for a skybox, 2000 for opaque and 3000 for blended materials. The
    // skybox test comes last and so overrides the blended one.
    if (m_blend != BlendMode::Opaque) m_renderQueue = 3000;
    if (m_shader->kind() == ShaderKind::Skybox) m_renderQueue = 1000;
}

// The shader is shared, the values are copied, and the version starts again at 1 instead of
// following the source's.
Material::Material(const Material& other)
    : m_shader(other.m_shader), m_name(other.m_name), m_values(other.m_values), m_blend(other.m_blend),
      m_cull(other.m_cull), m_renderQueue(other.m_renderQueue)
{
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name)
{
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Unknown shader " + std::string(shaderName));
        shader = Shader::Find("Unlit/Color");
    }
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

void Material::SetFloat(int id, float v)
{
    int i = m_shader->FindPropertyIndex(id);
    if (i < 0) return;
    m_values[static_cast<size_t>(i)] = glm::vec4(v, 0.f, 0.f, 0.f);
    ++m_version;
}

void Material::SetVector(int id, glm::vec4 v)
{
    int i = m_shader->FindPropertyIndex(id);
    if (i < 0) return;
    m_values[static_cast<size_t>(i)] = v;
    ++m_version;
}

glm::vec4 Material::GetVector(int id) const
{
    int i = m_shader->FindPropertyIndex(id);
    return i < 0 ? glm::vec4(0.f) : m_values[static_cast<size_t>(i)];
}

} // namespace engine::gfx
