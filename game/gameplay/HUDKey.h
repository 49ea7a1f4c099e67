#pragma once
// The key icon of the HUD: pops in along its curve with a sparkle, or fades out.

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace engine::ui {
class UIParticleSystem;
}

namespace Nimbo {

class HUDKey final : public engine::Component {
public:
    // Authored
    engine::Node* m_keyImg = nullptr;
    engine::ui::UIParticleSystem* m_showPS = nullptr;
    engine::tween::AnimationCurve m_keyCurve;

    void ResetAll();
    void SetVisible(bool p_visible, bool p_instant);
    void OnDestroy() override;
};

} // namespace Nimbo
