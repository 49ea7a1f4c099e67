/*
 * Drives the two sides of a versus display. InitTexts sets names, ranks and zero scores, and the
 * base UpdateValues replays the score effects of one side. VsPlayerInfo adds a delayed slide-in of
 * its blocks, and VsPlayerGauge adds a bar that moves to the player's share. Each animation has
 * its own handle, which is killed before a restart and again in OnDestroy; the derived classes
 * kill theirs and then call the base.
 */
#include "game/screens/VsPlayerDisplay.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "engine/uikit/UiTweens.h"
#include "game/session/Session.h"
#include "game/save/GameDatas.h"
#include "game/screens/NicknameGenerator.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

namespace {
std::string Upper(std::string s)
{
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void SetText(engine::ui::Text* t, const std::string& s)
{
    if (t) t->text(s);
}
} // namespace

// At progression 0 a draw of -2 would give -2, which is raised to 1.
int VsPlayerDisplay::OpponentRank(int levelProgression, int draw) { return std::max(1, levelProgression + draw); }

void VsPlayerDisplay::InitTexts(const std::string& p_playerName)
{
    const int progression = Session::datas().levelProgression();
    SetText(m_playerNameTextArray[0], p_playerName);
    SetText(m_playerNameTextArray[1], Upper(NicknameGenerator::GetRandomNickname()));
    SetText(m_playerRankTextArray[0], "Rank " + std::to_string(progression + 1));
    // The upper bound 5 is not drawn. At progression 5 the player shows rank 6 and the opponent a
    // rank from 3 to 9, so up to three either way.
    SetText(m_playerRankTextArray[1], "Rank " + std::to_string(OpponentRank(progression, engine::Random::Range(-2, 5))));
    m_scores = {0, 0};
    SetText(m_scoreTextArray[0], "0");
    SetText(m_scoreTextArray[1], "0");
}

void VsPlayerDisplay::UpdateValues(int p_index, int p_score)
{
    if (p_index < 0 || p_index > 1) return;
    const auto i = static_cast<size_t>(p_index);
    m_scores[i] = p_score;
    if (engine::ui::Text* t = m_scoreTextArray[i]) {
        t->text(std::to_string(p_score));
        m_scoreBounce[i].Kill();
        // A punch cut short leaves the text scaled, and the next one would start from that size,
        // so the scale returns to 1 first.
        t->node()->SetLocalScale(glm::vec3(1.f));
        m_scoreBounce[i] = engine::tween::PunchScale(*t->node(), glm::vec3(0.3f), 0.5f, 3, 0.3f).SetUpdate(UpdateMode::RealTime);
    }
    if (engine::ui::UIParticleSystem* ps = m_scorePSArray[i]) {
        ps->Stop();
        ps->Play();
    }
    if (engine::ui::RectTransform* g = m_gradientEffectArray[i]) {
        m_gradientMove[i].Kill();
        // The sweep begins at its start position each time, even if the last one was still on its
        // way; only x changes.
        g->anchoredPosition({m_gradientStartX[i], g->anchoredPosition().y});
        m_gradientMove[i] = engine::ui::AnchorMoveXTo(*g, m_gradientEndX[i], 0.6f).SetEase(Ease::Linear).SetUpdate(UpdateMode::RealTime);
    }
}

void VsPlayerDisplay::KillTweens()
{
    for (auto& t : m_scoreBounce) t.Kill();
    for (auto& t : m_gradientMove) t.Kill();
}

void VsPlayerDisplay::OnDestroy() { KillTweens(); }

void VsPlayerInfo::Init(const std::string& p_playerName)
{
    for (size_t i = 0; i < 2; ++i) {
        // A slide still running would move the block back out of its hidden position.
        m_moves[i].Kill();
        if (engine::ui::RectTransform* r = m_infoRects[i]) r->anchoredPosition({m_hiddenX[i], r->anchoredPosition().y});
    }
    InitTexts(p_playerName);
    // Ends the routine of an earlier Init, which could otherwise start its slide during the new
    // 0.3 second wait.
    StopCoroutine(m_showRoutine);
    if (node()->activeInHierarchy()) m_showRoutine = StartCoroutine(ShowInfosCR());
}

engine::Routine VsPlayerInfo::ShowInfosCR()
{
    co_await engine::WaitForSeconds(0.3f);
    for (size_t i = 0; i < 2; ++i) {
        engine::ui::RectTransform* r = m_infoRects[i];
        if (!r) continue;
        m_moves[i] = engine::ui::AnchorMoveXTo(*r, m_shownX[i], 0.6f).SetEase(Ease::OutQuad);
    }
}

void VsPlayerInfo::OnDestroy()
{
    for (auto& t : m_moves) t.Kill();
    VsPlayerDisplay::OnDestroy();
}

void VsPlayerGauge::SetPlayerPercent(float percent)
{
    m_playerPercent = percent;
    if (m_playerGaugeRect) m_playerGaugeRect->SetSizeWithCurrentAnchors(0, PlayerWidth(percent));
}

void VsPlayerGauge::Init(const std::string& p_playerName)
{
    m_gaugeTween.Kill();
    SetPlayerPercent(50.f);
    InitTexts(p_playerName);
}

void VsPlayerGauge::UpdateValues(int p_index, int p_score, float p_playerValue, float p_maxValue)
{
    VsPlayerDisplay::UpdateValues(p_index, p_score);
    // Avoids a division by zero. The score above is already updated, and the bar keeps its share.
    if (p_maxValue == 0.f) return;
    m_gaugeTween.Kill();
    // The tween starts from the share shown now, so a new score in mid-move does not make the bar
    // jump. A value of 3 out of 4 gives 75 percent, which is 450 of a 600 wide bar.
    m_gaugeTween = engine::tween::To([this] { return m_playerPercent; }, [this](float p) { SetPlayerPercent(p); },
                                     p_playerValue / p_maxValue * 100.f, 1.f)
                       .SetEase(Ease::OutQuad)
                       .SetTarget(this);
}

void VsPlayerGauge::OnDestroy()
{
    // The tween's callbacks use this object, so it must not outlive it.
    m_gaugeTween.Kill();
    VsPlayerDisplay::OnDestroy();
}

} // namespace Nimbo::Scene::MainScene::UI
