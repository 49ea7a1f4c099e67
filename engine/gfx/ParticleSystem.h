#pragma once
// ParticleSystem: CPU-simulated particles from a template's settings,
// drawn as camera-facing billboards (all systems of a blend mode share one
// draw call). Play / Stop / Clear as usual; a system whose stopAction is
// Destroy destroys its node once it has stopped and its last particle died.
// The graphics quality level scales every emitted count (bursts, rate, Emit).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Billboard.h"

namespace engine::gfx {

// A value picked uniformly between min and max for each particle.
struct MinMax {
    float min = 0.f;
    float max = 0.f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct GradientKey {
    float time = 0.f; // 0..1 of the particle's life
    glm::vec4 color{1.f};
};

struct ParticleBurst {
    float time = 0.f;
    int count = 10;
};

enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Circle, Box };
enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };
enum class ParticleBlend { Alpha, Additive };

struct ParticleMainModule {
    float duration = 1.f;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startDelay{0.f};
    MinMax startLifetime{1.f};
    MinMax startSpeed{5.f};
    MinMax startSize{1.f};
    MinMax startRotation{0.f}; // radians
    MinMax angularVelocity{0.f}; // radians per second
    glm::vec4 startColor{1.f};
    // When set, each particle picks a colour between startColor and this.
    bool randomBetweenColors = false;
    glm::vec4 startColor2{1.f};
    float gravityModifier = 0.f; // times 9.81 downwards
    float drag = 0.f;            // fraction of speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;
};

struct ParticleEmissionModule {
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f; // cone half angle, degrees
    glm::vec3 boxSize{1.f};
    bool emitFromShell = false;
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    std::vector<GradientKey> keys; // multiplied with the start colour
    glm::vec4 Evaluate(float t) const;
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1.f;
    float end = 0.f;
    float exponent = 1.f; // > 1 keeps particles big longer
};

struct ParticleRendererModule {
    ParticleShape shape = ParticleShape::SoftDot;
    ParticleBlend blend = ParticleBlend::Alpha;
    // Stretched along the velocity: length = size + speed * velocityScale.
    bool stretch = false;
    float velocityScale = 0.05f;
};

class ParticleSystem : public Component, public BillboardSource {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float rotation;
        float angularVelocity;
        float age;
        float lifetime;
    };

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleRendererModule renderer;

    void Play(bool withChildren = true);
    // Stops emitting; with clear the live particles vanish too.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Runs the simulation forward by dt seconds now (tests, pre-warm).
    void Simulate(float dt);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    // Playing, or particles still alive (here or in children with withChildren).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // A one-shot system (a hit, an explosion) had live particles in this
    // frame's update; looping ones (glows, sparkles) do not count. The frame
    // pacing reads it.
    static bool burstAliveThisFrame();
    const std::vector<Particle>& particles() const { return m_particles; }

    // Takes room for what it may show at once, so playing does not allocate.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnReuse() override;
    void OnDestroy() override;
    void Update() override;
    void AppendBillboards(BillboardSink& sink) override;
    int renderLayer() const override;

private:
    void Spawn(int count);
    // An authored count at the current quality level; never rounds a burst away.
    static int ScaledCount(int count);
    bool m_playing = false;
    bool m_emitting = false;
    bool m_autoPlayed = false;
    bool m_stopHandled = true;
    float m_time = 0.f;
    float m_delay = 0.f;
    float m_emitDebt = 0.f;
    size_t m_nextBurst = 0;
    std::vector<Particle> m_particles;
};

} // namespace engine::gfx
