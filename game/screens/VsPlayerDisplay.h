#pragma once
// The versus displays against a fake opponent (index 0 the player, 1 the
// opponent): names, ranks and scores, each score punching and sweeping its
// gradient when it changes. VsPlayerInfo slides its two info blocks in;
// VsPlayerGauge shares a bar between the two scores.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class RectTransform;
class Text;
class UIParticleSystem;
}

namespace Nimbo::Scene::MainScene::UI {

class VsPlayerDisplay : public engine::Component {
public:
    std::array<engine::ui::Text*, 2> m_playerNameTextArray{};
    std::array<engine::ui::Text*, 2> m_playerRankTextArray{};
    std::array<engine::ui::Text*, 2> m_scoreTextArray{};
    std::array<engine::ui::UIParticleSystem*, 2> m_scorePSArray{};
    std::array<engine::ui::RectTransform*, 2> m_gradientEffectArray{};
    std::array<float, 2> m_gradientStartX{-200.f, -200.f};
    std::array<float, 2> m_gradientEndX{200.f, 200.f};
    std::array<int, 2> m_scores{};

    void UpdateValues(int p_index, int p_score);
    void OnDestroy() override;

    // Rank shown for the opponent: the player's level progression plus a
    // draw from -2 to 4, never below 1.
    static int OpponentRank(int levelProgression, int draw);

protected:
    // Names, ranks and zero scores.
    void InitTexts(const std::string& p_playerName);
    void KillTweens();

private:
    std::array<engine::tween::TweenHandle, 2> m_scoreBounce, m_gradientMove;
};

class VsPlayerInfo : public VsPlayerDisplay {
public:
    std::array<engine::ui::RectTransform*, 2> m_infoRects{};
    std::array<float, 2> m_hiddenX{-700.f, 700.f};
    std::array<float, 2> m_shownX{-270.f, 270.f};

    void Init(const std::string& p_playerName);
    void OnDestroy() override;

private:
    engine::Routine ShowInfosCR();
    std::array<engine::tween::TweenHandle, 2> m_moves;
    engine::RoutineHandle m_showRoutine;
};

class VsPlayerGauge : public VsPlayerDisplay {
public:
    engine::ui::RectTransform* m_playerGaugeRect = nullptr;
    // The width of the whole bar; the player's share is a fraction of it.
    float m_gaugeSize = 600.f;

    void Init(const std::string& p_playerName);
    using VsPlayerDisplay::UpdateValues;
    void UpdateValues(int p_index, int p_score, float p_playerValue, float p_maxValue);
    void OnDestroy() override;
    // Width of the player's part for a share in percent (0 to 100).
    float PlayerWidth(float percent) const { return m_gaugeSize * percent / 100.f; }

private:
    void SetPlayerPercent(float percent);
    float m_playerPercent = 50.f;
    engine::tween::TweenHandle m_gaugeTween;
};

} // namespace Nimbo::Scene::MainScene::UI
