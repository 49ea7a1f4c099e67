#pragma once
// Switches the live virtual camera by priority (the live one has 10, the one
// it replaces 0), eases the field of view of typed cameras towards a goal,
// and moves a dynamic follow point between targets.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/CameraTarget.h"
#include "game/common/Singleton.h"

namespace engine::gfx {
class VirtualCamera;
}

namespace Nimbo {

enum class CameraType { Game = 0, Custom = 1 };
enum class FOVType { Near = 0, Far = 1 };

struct VCam {
    std::string cameraName;
    bool useContextualFollow = false;
    CameraType cameraType = CameraType::Game;
    engine::gfx::VirtualCamera* virtualCamera = nullptr;
    glm::vec3 offset{0.f}; // read from the camera at start
    float fov = 60.f;      // read from its lens at start
};

class CameraManager final : public Singleton<CameraManager> {
public:
    static constexpr int kLivePriority = 10;

    static inline engine::Event<> onCameraShowTargetStart;
    static inline engine::Event<> onCameraShowTargetEnd;

    // Authored. Weak: the level's phase cameras go with the level on a reload.
    engine::Weak<engine::gfx::VirtualCamera> m_showedCamera;
    std::vector<VCam> m_vCamList;
    engine::Node* m_defaultTarget = nullptr;
    engine::Node* m_dynamicTarget = nullptr;
    float m_resetTime = 1.5f;
    float m_lerpSpeed = 0.125f;

    float m_zoom = 1.f;
    glm::vec3 m_activeOffset{0.f};
    std::vector<CameraTarget> m_targets;
    float m_moveBackRatio = 0.f;
    float m_targetFOV = 60.f;

    static FOVType currentFOV() { return s_currentFOV; }
    static CameraType currentCamera() { return s_currentCamera; }

    void ShowCamera(engine::gfx::VirtualCamera* camToShow);
    void ShowCamera(CameraType cameraType, engine::Node* tfmToFollow = nullptr);
    void ReturnToGameCamera() { ShowCamera(CameraType::Game); }
    void SetFOV(FOVType fov);
    float GetTargetFOV() const;
    void AddTarget(const CameraTarget& target);
    void RemoveTarget(const CameraTarget& target);
    void ShowTarget(const CameraTarget& targetToShow, float timeToShowTarget);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const VCam* Typed(CameraType type) const;
    engine::Routine ShowTargetCR(CameraTarget target, float time);

    std::vector<std::pair<CameraType, VCam>> m_vCamDictionary;

    static inline FOVType s_currentFOV = FOVType::Near;
    static inline CameraType s_currentCamera = CameraType::Game;
};

} // namespace Nimbo
