/*
 * Chooses one enabled virtual camera per frame and writes its pose to the brain's node and Camera,
 * blending from the last shown pose when the choice changes. Enabled cameras share one static
 * list, and a rising counter stamps them so that equal priorities go to the latest stamp. State
 * computes a pose with noise and moves nothing, while VirtualCamera::LateUpdate moves the camera's
 * own node without noise. CameraNoise advances its clock in Update; State just reads the offsets
 * that left behind.
 */
#include "engine/gfx/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Perlin.h"

namespace engine::gfx {

namespace {
std::vector<VirtualCamera*>& enabledCameras()
{
    static std::vector<VirtualCamera*> list;
    return list;
}
uint64_t g_activationCounter = 0;

float EaseInOut(float t) { return t * t * (3.f - 2.f * t); }
} // namespace

void VirtualCamera::MoveToTopOfPrioritySubqueue() { m_activation = ++g_activationCounter; }

void VirtualCamera::OnEnable()
{
    m_activation = ++g_activationCounter;
    enabledCameras().push_back(this);
}

void VirtualCamera::OnDisable()
{
    auto& list = enabledCameras();
    // Does nothing when the camera is not in the list, so OnDestroy can run this again after a
    // disable.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void VirtualCamera::OnDestroy() { OnDisable(); }

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : enabledCameras())
        if (!best || c->m_priority > best->m_priority || (c->m_priority == best->m_priority && c->m_activation > best->m_activation))
            best = c;
    return best;
}

const std::vector<VirtualCamera*>& VirtualCamera::AllEnabled() { return enabledCameras(); }

void VirtualCamera::LateUpdate()
{
    if (Node* f = follow.get()) node()->SetPosition(f->position() + followOffset);
    if (Node* t = lookAt.get()) {
        const glm::vec3 d = t->position() - node()->position();
        // A target at the camera's own position gives no direction to look in, so the rotation
        // stays as it was.
        if (glm::length(d) > 1e-5f) node()->SetRotation(LookRotation(d));
    }
}

CameraPose VirtualCamera::State() const
{
    CameraPose pose;
    pose.lens = lens;
    pose.position = node()->position();
    pose.rotation = node()->rotation();
    // Worked out afresh from the targets, so the pose does not depend on whether this camera's
    // LateUpdate ran before the brain's.
    if (Node* f = follow.get()) pose.position = f->position() + followOffset;
    if (Node* t = lookAt.get()) {
        const glm::vec3 d = t->position() - pose.position;
        if (glm::length(d) > 1e-5f) pose.rotation = LookRotation(d);
    }
    if (const CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->enabled()) {
        const glm::vec3 p = noise->positionOffset();
        // Uses the rotation before noise, so the shake runs along the camera's own axes;
        // multiplying the noise rotation on the right then turns about those same axes.
        pose.position += pose.rotation * p;
        pose.rotation = pose.rotation * glm::quat(glm::radians(noise->orientationOffset()));
    }
    return pose;
}

void CameraNoise::Awake()
{
    if (!m_offsets.empty()) return;
    for (int i = 0; i < 64; ++i) m_offsets.push_back(Random::Range(-1000.f, 1000.f));
}

void CameraNoise::Update() { Advance(Time::deltaTime()); }

void CameraNoise::Advance(float dt)
{
    // Evaluate takes an index modulo the number of offsets, so the list must not be empty when it
    // runs, even if Advance is called before Awake.
    if (m_offsets.empty()) Awake();
    m_time += dt * frequencyGain;
    Evaluate();
}

void CameraNoise::Evaluate()
{
    size_t k = 0;
    auto axis = [&](const std::vector<NoiseChannel>& channels) {
        float sum = 0.f;
        for (const NoiseChannel& c : channels) {
            // k runs on across all six axis calls, so channels with equal settings still move
            // differently. After 64 channels it wraps, and the 65th shares the first one's offset.
            const float offset = m_offsets[k++ % m_offsets.size()];
            sum += (Perlin(c.frequency * m_time + offset) - 0.5f) * c.amplitude;
        }
        return sum * amplitudeGain;
    };
    for (int i = 0; i < 3; ++i) m_position[i] = axis(profile.position[i]);
    for (int i = 0; i < 3; ++i) m_orientation[i] = axis(profile.orientation[i]);
}

void CameraBrain::LateUpdate()
{
    VirtualCamera* live = VirtualCamera::Live();
    VirtualCamera* previous = m_live.get();
    if (live != previous) {
        m_live.reset(live);
        if (m_hasLast && live && previous && defaultBlendTime > 0.f) {
            // Starts from the pose last shown, not from the outgoing camera's own pose, so a
            // switch in the middle of a blend does not jump.
            m_from = m_last;
            m_blendTime = 0.f;
            m_blendDuration = defaultBlendTime;
        } else {
            m_blendTime = m_blendDuration = 0.f;
        }
        if (live) cameraActivated.Invoke(live, previous);
    }
    // With no camera enabled, the node and Camera keep the values they were last given.
    if (!live) return;
    CameraPose pose = live->State();
    if (isBlending()) {
        // Runs on unscaled time, so slowing or stopping game time does not hold up a blend.
        m_blendTime += Time::unscaledDeltaTime();
        const float t = EaseInOut(std::clamp(m_blendTime / m_blendDuration, 0.f, 1.f));
        pose.position = glm::mix(m_from.position, pose.position, t);
        pose.rotation = glm::slerp(m_from.rotation, pose.rotation, t);
        // Of the lens, only these two values blend; the clip planes are the new camera's from the
        // first frame.
        pose.lens.fieldOfView = m_from.lens.fieldOfView + (pose.lens.fieldOfView - m_from.lens.fieldOfView) * t;
        pose.lens.orthographicSize = m_from.lens.orthographicSize + (pose.lens.orthographicSize - m_from.lens.orthographicSize) * t;
    }
    m_last = pose;
    m_hasLast = true;
    node()->SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* cam = GetComponent<Camera>()) {
        cam->fieldOfView = pose.lens.fieldOfView;
        cam->orthographicSize = pose.lens.orthographicSize;
        cam->nearClipPlane = pose.lens.nearClipPlane;
        cam->farClipPlane = pose.lens.farClipPlane;
    }
}

} // namespace engine::gfx
