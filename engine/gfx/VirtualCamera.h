#pragma once
// Virtual cameras: poses the real camera can take. The brain on the real
// camera follows the live one: the enabled virtual camera with the highest
// priority, the most recently enabled on a tie. A CameraNoise next to a
// virtual camera shakes it with Perlin noise while it is live.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::gfx {

struct LensSettings {
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float orthographicSize = 5.f;
};

struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    LensSettings lens;
};

class VirtualCamera : public Component {
public:
    LensSettings lens;
    // With a follow target the camera sits at target + followOffset (world axes).
    Weak<Node> follow;
    glm::vec3 followOffset{0.f, 0.f, -10.f};
    // With a look-at target the camera turns to it; otherwise it keeps its node's rotation.
    Weak<Node> lookAt;

    int priority() const { return m_priority; }
    void priority(int p) { m_priority = p; }
    // Wins ties against every camera of the same priority.
    void MoveToTopOfPrioritySubqueue();

    // The pose this camera asks for now, noise included.
    CameraPose State() const;

    // The live camera, or null when none is enabled.
    static VirtualCamera* Live();
    static const std::vector<VirtualCamera*>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    int m_priority = 10;
    uint64_t m_activation = 0;
};

// One channel of noise: adds (perlin(frequency * t + offset) - 0.5) * amplitude.
struct NoiseChannel {
    float frequency = 1.f;
    float amplitude = 0.f;
};

// Position channels move along the camera's own axes (units); orientation
// channels turn it about them (degrees). Several channels per axis add up.
struct NoiseProfile {
    std::vector<NoiseChannel> position[3];
    std::vector<NoiseChannel> orientation[3];
};

class CameraNoise : public Component {
public:
    NoiseProfile profile;
    float amplitudeGain = 1.f;
    float frequencyGain = 1.f;

    // Offsets per channel are drawn from the engine generator when first needed.
    void Awake() override;
    void Update() override;

    // Current offsets in camera space.
    glm::vec3 positionOffset() const { return m_position; }
    glm::vec3 orientationOffset() const { return m_orientation; }
    float noiseTime() const { return m_time; }
    // Advances the noise clock by dt (Update does it with the game's frame time).
    void Advance(float dt);

private:
    void Evaluate();
    std::vector<float> m_offsets;
    float m_time = 0.f;
    glm::vec3 m_position{0.f};
    glm::vec3 m_orientation{0.f};
};

class Camera;

// Drives the real camera (the Camera on its node) from the live virtual camera,
// blending between cameras when the live one changes.
class CameraBrain : public Component {
public:
    // Seconds a switch between live cameras takes (0 cuts); ease in-out.
    float defaultBlendTime = 1.f;
    // Raised when a new camera goes live: (incoming, outgoing).
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* activeVirtualCamera() const { return m_live.get(); }
    bool isBlending() const { return m_blendTime < m_blendDuration; }

    void LateUpdate() override;

private:
    Weak<VirtualCamera> m_live;
    CameraPose m_from;
    CameraPose m_last;
    bool m_hasLast = false;
    float m_blendTime = 0.f;
    float m_blendDuration = 0.f;
};

} // namespace engine::gfx
