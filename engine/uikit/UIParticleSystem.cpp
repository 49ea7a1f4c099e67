/*
 * Simulates short-lived particles on the CPU and rebuilds them as rotated quads. Play and the
 * looping branch of Update both feed Emit, which draws each particle's starting values from Next;
 * Update then moves, ages and removes them. Changes to the particle list mark the vertices dirty,
 * and OnPopulateMesh derives fade and shrink from age alone.
 */
#include "engine/uikit/UIParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/uikit/UiAtlas.h"

namespace engine::ui {

float UIParticleSystem::Next(float lo, float hi)
{
    // Unsigned overflow wraps by design. The top 24 bits, which a float holds exactly, become a
    // fraction: halfway through, 18 to 34 gives 26.
    m_seed = m_seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
}

void UIParticleSystem::Play()
{
    m_playing = true;
    Emit(burstCount);
}

void UIParticleSystem::Stop(bool clear)
{
    m_playing = false;
    if (clear) Clear();
}

void UIParticleSystem::Clear()
{
    m_particles.clear();
    SetVerticesDirty();
}

void UIParticleSystem::OnEnable()
{
    if (playOnEnable) Play();
}

void UIParticleSystem::OnDisable() { Stop(true); }

void UIParticleSystem::Emit(int count)
{
    constexpr float kTau = 2.f * std::numbers::pi_v<float>;
    for (int i = 0; i < count; ++i) {
        const float a = Next(angleRange.x, angleRange.y), speed = Next(speedRange.x, speedRange.y);
        const glm::vec2 at{Next(-emitExtent.x, emitExtent.x), Next(-emitExtent.y, emitExtent.y)};
        glm::vec4 colour(1.f);
        if (!palette.empty()) colour = palette[std::min(palette.size() - 1, static_cast<std::size_t>(Next(0.f, static_cast<float>(palette.size()))))];
        m_particles.push_back({at, {std::cos(a) * speed, std::sin(a) * speed}, 0.f, Next(sizeRange.x, sizeRange.y),
                               Next(-6.f, 6.f), Next(0.f, kTau), colour});
    }
    SetVerticesDirty();
}

void UIParticleSystem::Update()
{
    const float dt = Time::unscaledDeltaTime();
    if (m_playing && loop && emissionRate > 0.f) {
        // Fractions carry over between frames: at 10 per second and 0.016 s steps, the seventh
        // frame reaches 1.12, emits one and keeps 0.12.
        m_emitDebt += emissionRate * dt;
        const int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }
    // A one-shot stops playing at its first update, while its particles live on.
    if (m_playing && !loop) m_playing = false;
    if (m_particles.empty()) return;
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(m_particles, [&](const Particle& p) { return p.age >= lifetime; });
    SetVerticesDirty();
}

glm::vec4 UIParticleSystem::ColorAt(float t, const Particle& p) const
{
    // Without a palette the whole colour blends towards endColor; with one, only alpha does, so
    // the hue stays.
    if (palette.empty()) return m_color + (endColor - m_color) * t;
    const glm::vec4 start = m_color * p.color;
    return {glm::vec3(start), start.a + (endColor.a - start.a) * t};
}

void UIParticleSystem::PrepareDraw()
{
    UiAtlas::Get().Ensure(particleSprite ? *particleSprite : *UiAtlas::Get().white());
}

void UIParticleSystem::OnPopulateMesh(VertexHelper& vh)
{
    glm::vec4 uv = (particleSprite ? particleSprite : UiAtlas::Get().white())->outerUV();
    // Collapses the coordinates to the white sprite's centre, so linear filtering cannot pull in
    // neighbouring atlas pixels.
    if (!particleSprite) uv = glm::vec4(glm::vec2((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f), glm::vec2((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f));
    for (const Particle& p : m_particles) {
        const float t = lifetime > 0.f ? p.age / lifetime : 1.f;
        const glm::u8vec4 c = ToColor32(ColorAt(t, p));
        // Half the side, shrinking with age: size 20 starts at 10 and ends at 5.
        const float h = p.size * 0.5f * (1.f - 0.5f * t);
        const glm::vec2 ax{std::cos(p.angle) * h, std::sin(p.angle) * h}, ay{-ax.y, ax.x};
        const int n = vh.currentVertCount();
        auto add = [&](glm::vec2 o, float u, float v) { vh.AddVert({p.position + o, 0.f}, c, {u, v, 0.f, 0.f}); };
        add(-ax - ay, uv.x, uv.y);
        add(-ax + ay, uv.x, uv.w);
        add(ax + ay, uv.z, uv.w);
        add(ax - ay, uv.z, uv.y);
        vh.AddTriangle(n, n + 1, n + 2);
        vh.AddTriangle(n + 2, n + 3, n);
    }
}

} // namespace engine::ui
