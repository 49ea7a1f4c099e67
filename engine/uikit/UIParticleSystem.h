#pragma once
// UIParticleSystem: small sprite bursts and loops drawn on the canvas
// (coin sparkles, click pops). Particles live in the node's local space and
// advance in real time. It draws from its own random sequence so cosmetic
// effects never shift the game's seeded one.

#include <cstdint>
#include <vector>

#include "engine/uikit/Graphic.h"
#include "engine/uikit/Sprite.h"

namespace engine::ui {

class UIParticleSystem : public Graphic {
public:
    const Sprite* particleSprite = nullptr;
    int burstCount = 12;          // emitted at once by Play
    float emissionRate = 0.f;     // per second while playing and looping
    bool loop = false;
    float lifetime = 0.6f;
    glm::vec2 speedRange{250.f, 600.f};
    glm::vec2 sizeRange{18.f, 34.f};
    float gravity = -900.f;
    glm::vec4 endColor{1.f, 1.f, 1.f, 0.f};
    // When set, each particle takes one of these as its start colour (times the
    // graphic's colour) and keeps it while fading to endColor's alpha: confetti.
    std::vector<glm::vec4> palette;
    // Directions of emission in radians, counter-clockwise from +x.
    glm::vec2 angleRange{0.f, 6.2831853f};
    // Half extent of the box particles are born in, around the node's centre.
    glm::vec2 emitExtent{0.f, 0.f};
    bool playOnEnable = false;

    void Play();
    // Stops emitting; with clear, removes the live particles too.
    void Stop(bool clear = true);
    void Clear();
    bool isPlaying() const { return m_playing; }
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void PrepareDraw() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float age, size, spin, angle;
        glm::vec4 color;
    };
    void Emit(int count);
    float Next(float lo, float hi);
    glm::vec4 ColorAt(float t, const Particle& p) const;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_emitDebt = 0.f;
    uint32_t m_seed = 0x9E3779B9u;
};

} // namespace engine::ui
