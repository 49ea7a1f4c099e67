#pragma once
// Material: a shader plus its property values and render state. Materials are
// shared by many renderers; per-object values go through property blocks so
// the shared values stay untouched (and the renderer can keep batching).

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Shader.h"

namespace engine::gfx {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, None };

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A copy with its own values (what "instantiating a material" means).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

    const std::string& name() const { return m_name; }
    void name(std::string n) { m_name = std::move(n); }
    const std::shared_ptr<Shader>& shader() const { return m_shader; }

    bool HasProperty(std::string_view name) const { return m_shader->FindPropertyIndex(name) >= 0; }
    bool HasProperty(int id) const { return m_shader->FindPropertyIndex(id) >= 0; }
    // Setting an undeclared property is ignored; reading one gives zero.
    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
    void SetColor(std::string_view name, glm::vec4 v) { SetVector(PropertyToID(name), v); }
    void SetVector(std::string_view name, glm::vec4 v) { SetVector(PropertyToID(name), v); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    glm::vec4 GetColor(std::string_view name) const { return GetVector(PropertyToID(name)); }
    glm::vec4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    void SetFloat(int id, float v);
    void SetVector(int id, glm::vec4 v);
    float GetFloat(int id) const { return GetVector(id).x; }
    glm::vec4 GetVector(int id) const;

    // Values in the shader's declaration order.
    const std::vector<glm::vec4>& values() const { return m_values; }

    BlendMode blend() const { return m_blend; }
    void blend(BlendMode b) { m_blend = b; ++m_version; }
    CullMode cull() const { return m_cull; }
    void cull(CullMode c) { m_cull = c; ++m_version; }
    // Lower queues draw first; transparent materials sort back to front after opaque ones.
    int renderQueue() const { return m_renderQueue; }
    void renderQueue(int q) { m_renderQueue = q; ++m_version; }
    bool transparent() const { return m_blend != BlendMode::Opaque; }

    // Bumped on every change; the device re-uploads a material only after one.
    uint64_t version() const { return m_version; }

private:
    std::shared_ptr<Shader> m_shader;
    std::string m_name;
    std::vector<glm::vec4> m_values;
    BlendMode m_blend = BlendMode::Opaque;
    CullMode m_cull = CullMode::Back;
    int m_renderQueue = 2000;
    uint64_t m_version = 1;
};

} // namespace engine::gfx
