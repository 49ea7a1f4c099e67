/*
 * Simulates particles on the CPU and turns the live ones into billboard quads. Update advances the
 * clock through Simulate, which spawns from bursts and from a steady rate, moves and ages the
 * particles, then erases the expired ones. AppendBillboards later reads the same particle list and
 * applies the colour and size curves without changing it. Play, Stop and Clear handle their own
 * system first and then walk the active subtree, while a per-context frame number records when a
 * one-shot system last had particles.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/ContextState.h"
#include "engine/core/Engine.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/QualitySettings.h"

namespace engine::gfx {

namespace {
// The frame of the engine's context a one-shot burst last had particles in.
struct LastBurst {
    // Starts at -1 so that frame 0 is not mistaken for one with a live burst.
    int frame = -1;
};
int& BurstFrame() { return ContextState::State<LastBurst>().frame; }

// The systems of a node's active subtree, itself included, without building a
// list: every shot plays and stops a few of them.
template <class F> void ForEachActiveSystem(const Node& n, F&& visit)
{
    // Only the node's own flag is tested, and an inactive node cuts off its whole subtree; the
    // state of the ancestors is the caller's to check.
    if (!n.activeSelf()) return;
    for (const auto& c : n.components())
        if (c->IsAlive())
            if (auto* ps = ComponentCast<ParticleSystem>(c.get())) visit(ps);
    for (const Node* child : n.children())
        if (child->IsAlive()) ForEachActiveSystem(*child, visit);
}

// Skips self because the callers have already handled it, but other systems on the same node are
// visited. The walk reaches all depths, so callers pass false for withChildren; passing true would
// visit deeper systems repeatedly.
template <class F> void ForEachSystemBelow(const ParticleSystem& self, F&& visit)
{
    if (!self.node()->activeInHierarchy()) return;
    ForEachActiveSystem(*self.node(), [&](ParticleSystem* ps) {
        if (ps != &self) visit(ps);
    });
}

// Equal bounds return directly without drawing a random number, and reversed bounds are put in
// order first.
float Pick(const MinMax& m) { return m.min == m.max ? m.min : Random::Range(std::min(m.min, m.max), std::max(m.min, m.max)); }

// Local position and direction of a new particle for the shape (emission along +Y for cones, as authored).
void ShapePoint(const ParticleShapeModule& s, glm::vec3& pos, glm::vec3& dir)
{
    switch (s.type) {
    case ParticleShapeType::Point:
        pos = glm::vec3(0.f);
        dir = Random::onUnitSphere();
        break;
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
        dir = Random::onUnitSphere();
        if (s.type == ParticleShapeType::Hemisphere) dir.y = std::abs(dir.y);
        // The cube root spreads points evenly through the volume: half the radius holds an eighth
        // of it, and cbrt(0.125) is 0.5. Without it they would crowd the centre.
        pos = dir * s.radius * (s.emitFromShell ? 1.f : std::cbrt(Random::value()));
        break;
    }
    case ParticleShapeType::Cone: {
        const glm::vec2 c = Random::insideUnitCircle();
        const glm::vec2 base = c * s.radius;
        pos = {base.x, 0.f, base.y};
        // The same disc point sets both the start and the tilt, so particles fan out from straight
        // up at the centre to the full angle at the rim. With an angle of 45 the spread is 1, and
        // c = (0.5, 0) leans about 27 degrees. The clamp keeps the tangent finite.
        const float spread = std::tan(glm::radians(std::clamp(s.angle, 0.f, 89.f)));
        dir = glm::normalize(glm::vec3(c.x * spread, 1.f, c.y * spread));
        break;
    }
    case ParticleShapeType::Circle: {
        // The small offset keeps a point at the exact centre from being normalised at zero length.
        const glm::vec2 c = s.emitFromShell ? glm::normalize(Random::insideUnitCircle() + glm::vec2(1e-4f, 0.f)) : Random::insideUnitCircle();
        pos = glm::vec3(c.x, 0.f, c.y) * s.radius;
        const float len = glm::length(c);
        dir = len > 1e-4f ? glm::vec3(c.x, 0.f, c.y) / len : glm::vec3(1.f, 0.f, 0.f);
        break;
    }
    case ParticleShapeType::Box:
        pos = glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) * s.boxSize;
        dir = {0.f, 1.f, 0.f};
        break;
    }
}
} // namespace

// Keys must be in ascending time, since the first one at or after t ends the search. Times outside
// the keys take the nearest end colour, and no keys gives white, which leaves the start colour as
// it is. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
glm::vec4 ParticleColorOverLifetime::Evaluate(float t) const
{
    if (keys.empty()) return glm::vec4(1.f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float k = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.f;
            return glm::mix(keys[i - 1].color, keys[i].color, k);
        }
    }
    return keys.back().color;
}

void ParticleSystem::Play(bool withChildren)
{
    // Only a system that is not playing rewinds its clock, bursts and delay; calling this during
    // play does not restart it. Particles left from an earlier run stay alive. Lowering
    // m_stopHandled arms the stop action for this run.
    if (!m_playing) {
        m_playing = true;
        m_emitting = true;
        m_stopHandled = false;
        m_time = 0.f;
        m_emitDebt = 0.f;
        m_nextBurst = 0;
        m_delay = Pick(main.startDelay);
    } else {
        m_emitting = true;
    }
    if (withChildren) ForEachSystemBelow(*this, [](ParticleSystem* c) { c->Play(false); });
}

// Leaves m_stopHandled alone, so Update still runs the stop action once the remaining particles
// have died.
void ParticleSystem::Stop(bool withChildren, bool clear)
{
    m_emitting = false;
    m_playing = false;
    if (clear) m_particles.clear();
    if (withChildren) ForEachSystemBelow(*this, [clear](ParticleSystem* c) { c->Stop(false, clear); });
}

void ParticleSystem::Clear(bool withChildren)
{
    m_particles.clear();
    if (withChildren) ForEachSystemBelow(*this, [](ParticleSystem* c) { c->Clear(false); });
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (m_playing || !m_particles.empty()) return true;
    bool alive = false;
    if (withChildren) ForEachSystemBelow(*this, [&alive](ParticleSystem* c) { alive = alive || c->IsAlive(false); });
    return alive;
}

void ParticleSystem::Emit(int count) { Spawn(ScaledCount(count)); }

int ParticleSystem::ScaledCount(int count)
{
    if (count <= 0) return 0;
    const float scaled = static_cast<float>(count) * platform::QualitySettings::particleScale();
    // Three particles at a scale of 0.1 round to 0 and are raised to 1.
    return std::max(1, static_cast<int>(std::lround(scaled)));
}

void ParticleSystem::Spawn(int count)
{
    const glm::mat4 world = node()->localToWorldMatrix();
    // Room for the whole burst at once, rather than growing particle by particle.
    const size_t wanted = std::min(m_particles.size() + static_cast<size_t>(std::max(count, 0)),
        static_cast<size_t>(std::max(main.maxParticles, 0)));
    if (m_particles.capacity() < wanted) m_particles.reserve(wanted);
    // Particles beyond maxParticles are dropped, not queued: with 95 alive and a limit of 100, a
    // burst of 20 adds 5.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < main.maxParticles; ++i) {
        glm::vec3 pos(0.f), dir(0.f, 1.f, 0.f);
        ShapePoint(shape, pos, dir);
        Particle p;
        p.velocity = dir * Pick(main.startSpeed);
        p.position = pos;
        if (main.simulationSpace == SimulationSpace::World) {
            p.position = glm::vec3(world * glm::vec4(pos, 1.f));
            // A w of 0 leaves out the node's translation, while its rotation and scale still apply
            // to the velocity.
            p.velocity = glm::vec3(world * glm::vec4(p.velocity, 0.f));
        }
        p.color = main.randomBetweenColors ? glm::mix(main.startColor, main.startColor2, Random::value()) : main.startColor;
        p.size = Pick(main.startSize);
        p.rotation = Pick(main.startRotation);
        p.angularVelocity = Pick(main.angularVelocity);
        p.age = 0.f;
        // The floor keeps the division by lifetime in AppendBillboards defined.
        p.lifetime = std::max(Pick(main.startLifetime), 1e-3f);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0.f) return;
    if (m_emitting) {
        if (m_delay > 0.f) {
            // The step that uses up the delay emits nothing; the emission clock starts with the
            // next one.
            m_delay -= dt;
        } else {
            const float before = m_time;
            m_time += dt;
            // Bursts must be sorted by time, because the loop stops at the first one not yet due.
            for (; m_nextBurst < emission.bursts.size() && emission.bursts[m_nextBurst].time <= m_time; ++m_nextBurst)
                if (emission.bursts[m_nextBurst].time >= before || before == 0.f) Spawn(ScaledCount(emission.bursts[m_nextBurst].count));
            // Fractions of a particle carry over between steps, so low rates still emit. At 10 per
            // second, full quality and steps of 0.016, the debt grows by 0.16; the seventh step
            // reaches 1.12, spawns one and keeps 0.12.
            m_emitDebt += emission.rateOverTime * platform::QualitySettings::particleScale() * dt;
            const int n = static_cast<int>(m_emitDebt);
            m_emitDebt -= static_cast<float>(n);
            Spawn(n);
            if (m_time >= main.duration) {
                if (main.looping) {
                    m_time = std::fmod(m_time, std::max(main.duration, 1e-3f));
                    m_nextBurst = 0;
                } else {
                    m_emitting = false;
                    m_playing = false;
                }
            }
        }
    }
    // Local simulation keeps gravity in world terms.
    glm::vec3 gravity(0.f, -9.81f * main.gravityModifier, 0.f);
    if (main.simulationSpace == SimulationSpace::Local && main.gravityModifier != 0.f)
        gravity = node()->InverseTransformDirection(gravity);
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it: drag 3 with dt 0.5 would give -0.5.
    const float keep = std::max(0.f, 1.f - main.drag * dt);
    for (Particle& p : m_particles) {
        // Particles spawned earlier in this call are aged and moved by the full step too.
        p.age += dt;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
}

// Estimates the peak as all bursts together plus the rate times the longest lifetime, plus one.
// Bursts of 20 with a rate of 10 and a lifetime of 2 reserve 41, capped at maxParticles. The
// settings need to be filled in before this runs to be counted.
void ParticleSystem::Awake()
{
    int bursts = 0;
    for (const ParticleBurst& b : emission.bursts) bursts += std::max(b.count, 0);
    const float flowing = emission.rateOverTime * std::max(main.startLifetime.min, main.startLifetime.max);
    const int most = bursts + static_cast<int>(std::ceil(std::max(flowing, 0.f))) + 1;
    m_particles.reserve(static_cast<size_t>(std::clamp(most, 0, std::max(main.maxParticles, 0))));
}

bool ParticleSystem::burstAliveThisFrame() { return BurstFrame() == Time::frameCount(); }

void ParticleSystem::OnEnable()
{
    RegisterBillboards();
    // m_autoPlayed limits this to the first enable, so switching the node off and on does not
    // replay the effect; OnReuse lowers it again.
    if (main.playOnAwake && !m_autoPlayed) {
        m_autoPlayed = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable() { UnregisterBillboards(); }

void ParticleSystem::OnReuse()
{
    m_particles.clear(); // the buffer keeps its room for the next burst
    m_playing = false;
    m_emitting = false;
    m_autoPlayed = false;
    // Counts as handled until the next Play; otherwise Update would find an idle, empty system and
    // run its stop action at once.
    m_stopHandled = true;
    m_time = 0.f;
    m_delay = 0.f;
    m_emitDebt = 0.f;
    m_nextBurst = 0;
}

void ParticleSystem::OnDestroy() { UnregisterBillboards(); }

void ParticleSystem::Update()
{
    const float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main.simulationSpeed;
    Simulate(dt);
    // Checked after Simulate, so only particles that survived this step count.
    if (!main.looping && !m_particles.empty()) BurstFrame() = Time::frameCount();
    // Needs both the end of playing and an empty list, and raises the flag first so the action
    // runs once per Play.
    if (!m_stopHandled && !m_playing && m_particles.empty()) {
        m_stopHandled = true;
        if (main.stopAction == StopAction::Destroy) engine::Release(node());
        else if (main.stopAction == StopAction::Disable) node()->SetActive(false);
    }
}

void ParticleSystem::AppendBillboards(BillboardSink& sink)
{
    if (m_particles.empty()) return;
    const glm::mat4 world = node()->localToWorldMatrix();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    // Taken from the length of the world X axis alone, so a non-uniform node scale affects size by
    // its X part.
    const float scale = local ? glm::length(glm::vec3(world[0])) : 1.f;
    const BillboardBucket bucket = renderer.blend == ParticleBlend::Additive ? BillboardBucket::Additive : BillboardBucket::Alpha;
    const glm::vec4 uv = ParticleShapeUV(renderer.shape);
    for (const Particle& p : m_particles) {
        const float t = p.age / p.lifetime;
        glm::vec4 color = p.color;
        if (colorOverLifetime.enabled) color *= colorOverLifetime.Evaluate(t);
        float size = p.size * scale;
        if (sizeOverLifetime.enabled)
            size *= sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * std::pow(t, sizeOverLifetime.exponent);
        if (size <= 0.f || color.a <= 0.f) continue;
        const glm::vec3 pos = local ? glm::vec3(world * glm::vec4(p.position, 1.f)) : p.position;
        if (renderer.stretch) {
            glm::vec3 v = local ? glm::vec3(world * glm::vec4(p.velocity, 0.f)) : p.velocity;
            // Removes the part of the velocity along the view direction, leaving what shows on
            // screen; this relies on sink.forward having unit length.
            v -= sink.forward * glm::dot(v, sink.forward);
            const float speed = glm::length(v);
            if (speed > 1e-4f) {
                // Half the length, as the quad reaches equally far both ways from pos. Size 0.2 at
                // speed 10 with velocityScale 0.05 is 0.7 long, so 0.35 each way. Particles with
                // almost no speed across the screen have no usable direction and fall through to
                // the facing quad.
                const glm::vec3 along = v / speed * ((size + speed * renderer.velocityScale) * 0.5f);
                const glm::vec3 across = glm::normalize(glm::cross(v, sink.forward)) * (size * 0.5f);
                const glm::vec3 corners[4] = {pos - along - across, pos + along - across, pos + along + across, pos - along + across};
                sink.AddQuad(bucket, corners, uv, color);
                continue;
            }
        }
        sink.AddFacing(bucket, pos, glm::vec2(size), p.rotation, uv, color);
    }
}

int ParticleSystem::renderLayer() const { return node()->layer; }

} // namespace engine::gfx
