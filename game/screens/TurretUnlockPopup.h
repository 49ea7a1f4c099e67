#pragma once
// TurretUnlockPopup: celebrates a new highest turret level with the model of
// the new turret, drawn live into a texture by the unlock-turret camera, and
// what it earns per minute. It fades in and out over its group alpha.

#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class CanvasGroup;
class Text;
class UIParticleSystem;
}

namespace Nimbo {
class UnlockTurretRenderer;
}

namespace Nimbo::UI {

class TurretUnlockPopup : public AClosablePopup {
public:
    UnlockTurretRenderer* m_unlockTurretRenderer = nullptr;
    engine::ui::Text* m_productionText = nullptr;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    engine::ui::UIParticleSystem* m_celebrationPS = nullptr;

    void OnDisable() override;
    void Init(int turretModelIndex, int newTurretSoftPerMinute);
    engine::Routine ShowPopupCR(float _delay, bool _instant) override;
    engine::Routine HidePopupCR(float _delay, bool _instant) override;

    // "1.23K/min": three significant figures of the rounded amount.
    static std::string ProductionText(double softPerMinute);

private:
    void FadeTo(float alpha, float duration);
    void SetLive(bool live);
};

} // namespace Nimbo::UI
