#pragma once
// ShopPreviewContainer: the shop's 3D preview rig, far from the level and on
// the "Shop" render layer, seen by its own camera that draws into the shop's
// preview image. The character (a turret wearing the equipped skin) turns on
// its rotation node; each other type has a parent for its preview object and
// a rotation node; the camera moves to each tab's target.

#include <array>

#include "engine/core/Component.h"

namespace Nimbo::Scene::MainScene::UI {

class ShopPreviewContainer : public engine::Component {
public:
    engine::Node* m_characterRotationNode = nullptr;
    std::array<engine::Node*, 3> m_previewParents{};  // by content type
    std::array<engine::Node*, 3> m_rotationNodes{};   // by content type
    engine::Node* m_previewCamera = nullptr;
    std::array<engine::Node*, 3> m_cameraTargets{};   // by content type
    float camTweenDuration = 0.4f;
};

} // namespace Nimbo::Scene::MainScene::UI
