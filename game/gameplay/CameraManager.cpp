/*
 * Keeps one virtual camera in front by raising its priority, and each frame moves the dynamic
 * follow point and eases the shown lens. Start copies the authored cameras into a table by type,
 * which the typed calls and Update then read. Targets added here draw the follow point; once the
 * last one is removed, it drifts back to the default target. A camera shown by pointer puts the
 * manager in Custom mode, where Update does nothing.
 */
#include "game/gameplay/CameraManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/gfx/VirtualCamera.h"

namespace Nimbo {

using engine::gfx::VirtualCamera;

void CameraManager::Awake()
{
    Singleton<CameraManager>::Awake();
    // The statics outlive a single manager, so a fresh one resets them, while one that is not
    // alive after the base Awake leaves them as they are.
    if (!IsAlive()) return;
    s_currentCamera = CameraType::Game;
    s_currentFOV = FOVType::Near;
}

void CameraManager::Start()
{
    m_vCamDictionary.clear();
    for (VCam& cam : m_vCamList) {
        if (!cam.virtualCamera) continue;
        if (cam.useContextualFollow && m_defaultTarget) cam.virtualCamera->follow.reset(m_defaultTarget);
        // Offset and angle must be read before the copy below goes into the table, since Typed
        // hands out that copy and not the authored entry.
        cam.offset = cam.virtualCamera->followOffset;
        cam.fov = cam.virtualCamera->lens.fieldOfView;
        auto it = std::find_if(m_vCamDictionary.begin(), m_vCamDictionary.end(),
                               [&](const auto& kv) { return kv.first == cam.cameraType; });
        // With two entries of one type, the later one wins.
        if (it == m_vCamDictionary.end()) m_vCamDictionary.emplace_back(cam.cameraType, cam);
        else it->second = cam;
    }
    if (const VCam* game = Typed(CameraType::Game)) {
        m_targetFOV = game->fov;
        m_activeOffset = game->offset;
    }
}

const VCam* CameraManager::Typed(CameraType type) const
{
    for (const auto& [key, cam] : m_vCamDictionary)
        if (key == type) return &cam;
    return nullptr;
}

void CameraManager::ShowCamera(VirtualCamera* camToShow)
{
    if (!camToShow) return;
    if (VirtualCamera* shown = m_showedCamera.get(); shown && shown != camToShow) shown->priority(0);
    m_showedCamera.reset(camToShow);
    camToShow->priority(kLivePriority);
    // Custom stops Update, so this camera keeps its own lens and follow node until a typed camera
    // is shown.
    s_currentCamera = CameraType::Custom;
}

void CameraManager::ShowCamera(CameraType cameraType, engine::Node* tfmToFollow)
{
    s_currentCamera = cameraType;
    m_targetFOV = GetTargetFOV();
    const VCam* typed = Typed(cameraType);
    if (!typed || !typed->virtualCamera) return;
    VirtualCamera* camera = typed->virtualCamera;
    if (VirtualCamera* shown = m_showedCamera.get(); shown && shown != camera) shown->priority(0);
    m_showedCamera.reset(camera);
    m_activeOffset = typed->offset;
    if (tfmToFollow) camera->follow.reset(tfmToFollow);
    camera->priority(kLivePriority);
}

void CameraManager::SetFOV(FOVType fov)
{
    if (s_currentCamera == CameraType::Custom || fov == s_currentFOV) return;
    s_currentFOV = fov;
    m_targetFOV = GetTargetFOV();
}

float CameraManager::GetTargetFOV() const
{
    if (s_currentCamera == CameraType::Custom) return m_showedCamera.get() ? m_showedCamera.get()->lens.fieldOfView : m_targetFOV;
    const VCam* typed = Typed(s_currentCamera);
    if (!typed) return m_targetFOV;
    // Far widens the angle read at start by a tenth: 60 gives 66.
    return typed->fov * (s_currentFOV == FOVType::Far ? 1.1f : 1.f);
}

void CameraManager::AddTarget(const CameraTarget& target)
{
    if (std::find(m_targets.begin(), m_targets.end(), target) == m_targets.end()) m_targets.push_back(target);
}

void CameraManager::RemoveTarget(const CameraTarget& target)
{
    std::erase(m_targets, target);
    // Starts the way back: with the default m_resetTime, Update has 1.5 s of game time to bring
    // the follow point home.
    if (m_targets.empty()) m_moveBackRatio = m_resetTime;
}

void CameraManager::ShowTarget(const CameraTarget& targetToShow, float timeToShowTarget)
{
    StartCoroutine(ShowTargetCR(targetToShow, timeToShowTarget));
}

// The target is taken by value because the coroutine must own it across the wait; RemoveTarget
// then finds the entry by equality.
engine::Routine CameraManager::ShowTargetCR(CameraTarget target, float time)
{
    onCameraShowTargetStart.Invoke();
    AddTarget(target);
    co_await engine::WaitForSeconds(time);
    RemoveTarget(target);
    onCameraShowTargetEnd.Invoke();
}

void CameraManager::Update()
{
    if (s_currentCamera == CameraType::Custom) return;
    const float dt = engine::Time::deltaTime();
    if (m_targets.empty()) {
        m_zoom = 1.f;
        if (m_moveBackRatio > 0.f && m_dynamicTarget && m_defaultTarget) {
            m_moveBackRatio -= dt;
            const glm::vec3 p = m_dynamicTarget->position();
            m_dynamicTarget->SetPosition(p + (m_defaultTarget->position() - p) * m_lerpSpeed);
            // Until the time runs out the cameras go on following the dynamic point, so the view
            // glides back before they return to the default target.
            if (m_moveBackRatio <= 0.f)
                for (const auto& [type, cam] : m_vCamDictionary)
                    if (cam.useContextualFollow && cam.virtualCamera) cam.virtualCamera->follow.reset(m_defaultTarget);
        }
    } else if (m_dynamicTarget) {
        glm::vec3 sum(0.f);
        float weight = 0.f;
        float zoom = 0.f;
        for (const CameraTarget& t : m_targets) {
            sum += t.Position() * t.coef;
            weight += t.coef;
            zoom += t.zoom;
        }
        // Zoom is a plain mean, not weighted by coef: 1 and 0.8 give 0.9, which turns a goal of 60
        // into 54.
        m_zoom = zoom / static_cast<float>(m_targets.size());
        // Weights that add up to zero would divide by zero, so the point then stays put. Targets
        // at x 0 with coef 1 and x 10 with coef 3 pull it towards 7.5.
        if (weight > 0.f) {
            const glm::vec3 p = m_dynamicTarget->position();
            m_dynamicTarget->SetPosition(p + (sum / weight - p) * m_lerpSpeed);
        }
        for (const auto& [type, cam] : m_vCamDictionary)
            if (cam.useContextualFollow && cam.virtualCamera) cam.virtualCamera->follow.reset(m_dynamicTarget);
    }
    if (VirtualCamera* shown = m_showedCamera.get()) {
        float& fov = shown->lens.fieldOfView;
        // Closes a sixteenth of the gap per frame: from 60 towards 66, the first step gives
        // 60.375.
        fov += (m_targetFOV * m_zoom - fov) / 16.f;
    }
}

} // namespace Nimbo
