#pragma once
// Shared looks of the gameplay content: colours, materials, a little noise.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::gfx {
class Material;
}

namespace Nimbo::Content::Look {

glm::vec4 Hsv(float hue, float saturation, float value, float alpha = 1.f);
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);
glm::vec4 Scale(const glm::vec4& c, float factor);

// Shared toon material (vertex colours carry the look).
std::shared_ptr<engine::gfx::Material> Toon();

// Smooth value noise in [-1, 1], the same for the same point and seed.
float Noise(const glm::vec3& p, uint32_t seed);

// A small generator of its own, so content never shifts the game's seed.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    float Float(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() & 0xFFFFFF) / 16777215.f; }

private:
    uint32_t m_state;
};

} // namespace Nimbo::Content::Look
