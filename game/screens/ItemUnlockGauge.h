#pragma once
// ItemUnlockGauge: the win panel's gauge toward a bonus item. Each won level
// adds 1 / levelCountToUnlockBonus to the saved progress; at 100 % it unlocks
// the item, shows its complete look and starts again from 0.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
struct Sprite;
}

namespace Nimbo {
class UnlockableContent;
}

namespace Nimbo::Scene::MainScene::UI {

class ItemUnlockGauge : public engine::Component {
public:
    float m_gaugeTimer = 1.f;
    engine::ui::RectTransform* m_gaugeBarRect = nullptr;
    // Width of the bar at 100 %.
    float m_gaugeBarFullWidth = 100.f;
    engine::ui::Image* m_innerGaugeImg = nullptr;
    engine::ui::Text* m_completionPercentTxt = nullptr;
    engine::ui::Image* m_perviewImg = nullptr;
    std::vector<engine::Node*> m_inProgressNodes;
    std::vector<engine::Node*> m_completeNodes;
    engine::ui::UIParticleSystem* m_completionPS = nullptr;
    engine::Node* m_parentNode = nullptr;
    std::function<void(bool)> onAnimationFinishAction;
    // The item a full gauge gives; the win panel sets it with the gauge.
    UnlockableContent* m_rewardContent = nullptr;

    void SetInstantInitValue(const engine::ui::Sprite* p_previewSprite);
    void AnimateGauge();
    void OnDestroy() override;

    float currentProgression() const { return m_currentProgression; }
    float targetProgression() const { return m_targetProgression; }

private:
    engine::Routine AnimateGaugeCR();
    void Show(float progression, bool rounded);
    void KillTweens();

    float m_currentProgression = 0.f;
    float m_targetProgression = 0.f;
    float m_gaugeInc = 0.25f;
    engine::tween::TweenHandle m_innerFade, m_progressTween, m_punch;
};

} // namespace Nimbo::Scene::MainScene::UI
