#pragma once
// Reward multiplier widgets: a cursor sweeps back and forth over multiplier
// zones until the player taps its reward button; the zone under the cursor
// is the multiplier. The line gauge sweeps along x; the arc gauge also rises
// along a curve and turns. While the button cannot be pressed the cursor
// waits and the widget takes its veiled colours.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class RectTransform;
class Text;
}

namespace Nimbo::UI {
class GraphicColorChanger;
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class ARewardGaugeMultiplier : public engine::Component {
public:
    Nimbo::UI::PushButton* m_rewardButton = nullptr;
    engine::ui::RectTransform* m_cursorRect = nullptr;
    std::vector<int> m_multiplierValueArray{2, 3, 5, 3, 2};
    std::vector<engine::ui::Text*> m_valueLabels; // one per zone
    std::vector<Nimbo::UI::GraphicColorChanger*> m_colorChangers;
    int currentMultiplier = 1;
    bool alreadyClicked = false;
    std::function<void(int)> onMultiplierUpdateAction;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Freezes the cursor on its zone (the reward button's click).
    void StopOnClick();
    int zoneIndex() const { return m_index; }

protected:
    virtual int ZoneIndex() const = 0;
    virtual void ResetCursor() = 0;
    virtual void StartMotion(float period) = 0;
    virtual void OnZoneChanged(int previous, int current) = 0;
    virtual void PunchOnStop() = 0;
    void KillMotion();
    void Track(engine::tween::TweenHandle t) { m_motion.push_back(t); }
    engine::ui::Text* Label(int index) const;
    std::vector<engine::tween::TweenHandle> m_punches;

private:
    engine::Routine LoopCR();
    void SetPaused(bool paused);
    void UpdateZone();
    std::vector<engine::tween::TweenHandle> m_motion;
    engine::RoutineHandle m_loop;
    int m_index = -1;
    bool m_paused = false;
};

class LineRewardGaugeMultiplier : public ARewardGaugeMultiplier {
public:
    std::vector<float> m_xPosStepValuesArray; // zone thresholds along x

protected:
    int ZoneIndex() const override;
    void ResetCursor() override;
    void StartMotion(float period) override;
    void OnZoneChanged(int previous, int current) override;
    void PunchOnStop() override;

private:
    float m_startX = 0.f;
    bool m_startKnown = false;
};

class ArcRewardGaugeMultiplier : public ARewardGaugeMultiplier {
public:
    glm::vec2 m_xPositions{-300.f, 300.f};
    glm::vec2 m_yPositions{0.f, 120.f};
    engine::tween::AnimationCurve m_yCurve;
    float m_endRotation = -60.f; // degrees about z
    float m_startRotation = 60.f;
    std::vector<float> m_ratioStepValuesArray; // zone thresholds of the 0..1 ratio
    float m_startOffset = 300.f;
    float m_totalXOffset = 600.f;

protected:
    int ZoneIndex() const override;
    void ResetCursor() override;
    void StartMotion(float period) override;
    void OnZoneChanged(int previous, int current) override;
    void PunchOnStop() override;
};

} // namespace Nimbo::Scene::MainScene::UI
