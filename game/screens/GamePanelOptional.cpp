// The HUD's optional blocks, available to scene authoring: the fever gauge's
// entrance and exit, the finisher hint, the key counter and the
// level-sequence variant (versus displays, level gauge, currency counter).

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/gameplay/CircularFeverGauge.h"
#include "game/gameplay/Collectible.h"
#include "game/gameplay/HUDKey.h"
#include "game/gameplay/SlideArea.h"
#include "game/save/GameDatas.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LevelGaugeProgression.h"
#include "game/screens/ProgressWords.h"
#include "game/screens/VsPlayerDisplay.h"
#include "game/ui/AUIManager.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/MoveAndFadeRect.h"

#include <algorithm>

namespace Nimbo::Scene::MainScene::UI {

namespace {
// Upper limit for the saved key count. OnLevelEndKeys clamps to it; the HUD slots are bounded
// separately by the size of m_hudKeys.
constexpr int kMaxKeys = 3;

// False when there is no current GameFlow, so the hint timers stand still then.
bool InState(GameFlow::GameState state)
{
    const GameFlow* gm = GameFlow::Current();
    return gm && gm->gameState() == state;
}

bool Touched() { return engine::input::Input::touchCount() > 0; }
} // namespace

// Fever gauge

void GamePanel::OnEnableFeverGauge()
{
    if (m_circularFeverGauge) m_circularFeverGauge->ResetAll();
}

void GamePanel::ResetToHiddenValueFeverGauge()
{
    // A block whose node was switched off in the scene is passed over.
    if (m_feverGaugeMoveAndFade && m_feverGaugeMoveAndFade->node()->activeSelf()) m_feverGaugeMoveAndFade->SetVisible(false, true);
}

void GamePanel::ShowPanelCRFeverGauge(bool _instant)
{
    if (m_feverGaugeMoveAndFade) m_feverGaugeMoveAndFade->SetVisible(true, _instant);
}

void GamePanel::HidePanelCRFeverGauge(bool _instant)
{
    if (m_feverGaugeMoveAndFade) m_feverGaugeMoveAndFade->SetVisible(false, _instant);
}

void GamePanel::UpdateFeverGauge()
{
    if (m_circularFeverGauge) m_circularFeverGauge->UpdateGaugeFill(-1.f, false, true);
}

// Finisher hint

void GamePanel::AwakeFinisher()
{
    // An idle time of -1 turns the touch timer off, so nothing is subscribed then. The exact float
    // comparison holds because -1 is stored exactly.
    if (m_slideArea && m_timeWithoutInputToTutorialFinisher != -1.f && m_finisherTutorialFade &&
        m_finisherTutorialFade->node()->activeSelf())
        m_subscriptions.push_back(m_slideArea->onPointerDownAction.Subscribe([this] { OnInputDoneResetFinisherTutorialTimer(); }));
}

void GamePanel::ResetToHiddenValueFinisher()
{
    if (m_finisherTutorialFade && m_finisherTutorialFade->node()->activeSelf()) m_finisherTutorialFade->SetVisible(false, true);
}

void GamePanel::HidePanelCRFinisher(bool _instant)
{
    // The routine is stopped before the hint is hidden; left running, it could reach zero later
    // and show the hint again over a closed panel.
    StopCoroutine(m_tutorialFinisherRoutine);
    m_tutorialFinisherRoutine = {};
    if (m_finisherTutorialFade) m_finisherTutorialFade->SetVisible(false, _instant);
}

void GamePanel::HideFinisherHint()
{
    if (m_tutorialFinisherRoutine) {
        StopCoroutine(m_tutorialFinisherRoutine);
        m_tutorialFinisherRoutine = {};
    }
    if (m_finisherTutorialFade && m_finisherTutorialFade->isVisible()) m_finisherTutorialFade->SetVisible(false);
}

// The idle hint of normal play ends here and the finisher hint takes over. The first wait is the
// show delay when m_showFinisherTutorialOnFinisher is set, which wins over the idle time; with the
// defaults that is 1 second. With the flag off and the idle time at -1, no hint is started.
void GamePanel::OnReachFinisher()
{
    StopCoroutine(m_tutorialRoutine);
    m_tutorialRoutine = {};
    if (m_tutorialFade && m_tutorialFade->isVisible()) m_tutorialFade->SetVisible(false);
    if (!m_finisherTutorialFade || !m_finisherTutorialFade->node()->activeSelf()) return;
    if (m_showFinisherTutorialOnFinisher) m_tutorialFinisherTimer = m_showFinisherTutorialDelay;
    else if (m_timeWithoutInputToTutorialFinisher != -1.f) m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    else return;
    // One routine at a time: two would both drain m_tutorialFinisherTimer and the hint would come
    // early.
    StopCoroutine(m_tutorialFinisherRoutine);
    m_tutorialFinisherRoutine = StartCoroutine(FinisherHintCR());
}

// Waits for a hint still on screen to go, then runs the timer down and shows it. The fade is used
// unchecked, so callers must have tested it before starting this.
engine::Routine GamePanel::FinisherHintCR()
{
    while (m_finisherTutorialFade->isVisible()) co_await engine::NextFrame();
    // The timer is a member so that a pointer press can refill it while the routine is suspended.
    // A start value of zero or less shows the hint without waiting a frame.
    while (m_tutorialFinisherTimer > 0.f) {
        co_await engine::NextFrame();
        // With an idle time of 3, a touch at 0.5 left puts the timer back to 3. With -1, touches
        // are ignored and the countdown goes on; outside InFinisher it pauses.
        if (Touched() && m_timeWithoutInputToTutorialFinisher != -1.f) m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
        else if (InState(GameFlow::GameState::InFinisher)) m_tutorialFinisherTimer -= engine::Time::deltaTime();
    }
    m_finisherTutorialFade->SetVisible(true);
    m_tutorialFinisherRoutine = {};
}

// While the hint is still pending, refilling the timer is enough, since the running routine reads
// it. Once the hint is visible that routine has ended, so it is hidden and a new wait begins,
// provided the finisher is still on.
void GamePanel::OnInputDoneResetFinisherTutorialTimer()
{
    m_tutorialFinisherTimer = m_timeWithoutInputToTutorialFinisher;
    if (!m_finisherTutorialFade || !m_finisherTutorialFade->isVisible()) return;
    m_finisherTutorialFade->SetVisible(false);
    if (InState(GameFlow::GameState::InFinisher)) {
        StopCoroutine(m_tutorialFinisherRoutine);
        m_tutorialFinisherRoutine = StartCoroutine(FinisherHintCR());
    }
}

// Key counter

void GamePanel::AwakeKeys()
{
    m_subscriptions.push_back(CollectibleKey::onKeyCollected.Subscribe([this] { OnKeyCollected(); }));
    m_subscriptions.push_back(GameFlow::onLevelEnd.Subscribe([this](bool win) { OnLevelEndKeys(win); }));
}

void GamePanel::ResetToHiddenValueKeys()
{
    if (m_keyContainerMoveAndFade) m_keyContainerMoveAndFade->SetVisible(false, true);
    for (HUDKey* key : m_hudKeys)
        if (key) key->ResetAll();
}

void GamePanel::ShowPanelKeys(bool _instant)
{
    // Zeroed ahead of the early return, because pickups are counted and saved even when the key
    // display is switched off.
    m_keyCollectedInLevel = 0;
    if (!m_keyContainerMoveAndFade || !m_keyContainerMoveAndFade->node()->activeSelf()) return;
    const int keyCount = Session::datas().keyCount();
    // Slot i shows when at least i + 1 keys are saved: with 2 saved, slots 0 and 1 show and slot 2
    // is hidden.
    for (size_t i = 0; i < m_hudKeys.size(); ++i)
        if (m_hudKeys[i]) m_hudKeys[i]->SetVisible(keyCount >= static_cast<int>(i) + 1, _instant);
}

void GamePanel::HidePanelCRKeys(bool _instant)
{
    if (m_keyContainerMoveAndFade) m_keyContainerMoveAndFade->SetVisible(false, _instant);
}

void GamePanel::OnKeyCollected()
{
    // Counted even if the HUD is inactive, so a win still saves the key; only the display is
    // skipped.
    ++m_keyCollectedInLevel;
    if (node()->activeInHierarchy()) StartCoroutine(KeyCollectedCR());
}

engine::Routine GamePanel::KeyCollectedCR()
{
    // A hidden container is brought in first and gets a longer wait before the key appears in it.
    if (m_keyContainerMoveAndFade && !m_keyContainerMoveAndFade->isVisible()) {
        m_keyContainerMoveAndFade->SetVisible(true);
        co_await engine::WaitForSeconds(0.5f);
    } else {
        co_await engine::WaitForSeconds(0.15f);
    }
    // The saved count does not change until a win, so the two add up: 1 saved and the first pickup
    // of the level give 1 + 1 - 1 = 1, the second slot. An index past the last slot lights
    // nothing.
    const int index = Session::datas().keyCount() + m_keyCollectedInLevel - 1;
    if (index >= 0 && index < static_cast<int>(m_hudKeys.size()) && m_hudKeys[static_cast<size_t>(index)])
        m_hudKeys[static_cast<size_t>(index)]->SetVisible(true, false);
    if (!m_keyRemainsOnGet && m_keyContainerMoveAndFade) {
        co_await engine::WaitForSeconds(m_hideKeyInHudDelay);
        m_keyContainerMoveAndFade->SetVisible(false);
    }
}

void GamePanel::OnLevelEndKeys(bool _win)
{
    // Keys picked up in a lost level are not saved.
    if (!_win) return;
    GameDatas& d = Session::datas();
    // 2 saved plus 2 collected would be 4, and is stored as 3.
    d.keyCount(std::min(kMaxKeys, d.keyCount() + m_keyCollectedInLevel));
}

// Level-sequence variant

void GamePanel::AwakeMLS()
{
    m_scores = {0, 0};
    if (m_slideArea && m_timeWithoutInputToTutorial != -1.f && m_tutorialFade)
        m_subscriptions.push_back(m_slideArea->onPointerDownAction.Subscribe([this] { OnInputDoneResetTutorialTimer(); }));
}

void GamePanel::OnEnableMLS() { CanClick(true); }

void GamePanel::ResetToHiddenValueMLS()
{
    if (m_tutorialFade) m_tutorialFade->SetVisible(false, true);
}

void GamePanel::ShowPanelMLS(bool)
{
    if (UIManager()) UIManager()->HideTopCanvas<MoneyTopCanvas>();
    // The world being played is one past those finished: 4 done gives 5.
    if (m_levelText) m_levelText->text(ProgressWords::World(Session::datas().totalLevelDoneCount() + 1));
    m_scores = {0, 0};
    m_currentCurrencyGained = 0;
    if (m_currencyCounter) m_currencyCounter->SetCurrencyInstant(0.0);
    OnLevelProgressionUpdate(0.f);
    if (m_tutorialFade) {
        // The show delay covers only the first wait; a later touch refills the timer with the idle
        // time, if there is one. With the flag off and the idle time at -1, no routine starts.
        if (m_showTutorialOnShowPanel) m_tutorialTimer = m_showTutorialDelay;
        else m_tutorialTimer = m_timeWithoutInputToTutorial;
        if (m_showTutorialOnShowPanel || m_timeWithoutInputToTutorial != -1.f) {
            StopCoroutine(m_tutorialRoutine);
            m_tutorialRoutine = StartCoroutine(IdleHintCR());
        }
    }
    const std::string& name = Session::datas().playerName();
    if (m_vsPlayerInfo && m_vsPlayerInfo->node()->activeInHierarchy()) m_vsPlayerInfo->Init(name);
    if (m_vsPlayerGaugeInfo && m_vsPlayerGaugeInfo->node()->activeInHierarchy()) m_vsPlayerGaugeInfo->Init(name);
}

// Works as FinisherHintCR does, but counts down only in InGame. Callers must have checked
// m_tutorialFade.
engine::Routine GamePanel::IdleHintCR()
{
    while (m_tutorialFade->isVisible()) co_await engine::NextFrame();
    while (m_tutorialTimer > 0.f) {
        co_await engine::NextFrame();
        if (Touched() && m_timeWithoutInputToTutorial != -1.f) m_tutorialTimer = m_timeWithoutInputToTutorial;
        else if (InState(GameFlow::GameState::InGame)) m_tutorialTimer -= engine::Time::deltaTime();
    }
    m_tutorialFade->SetVisible(true);
    m_tutorialRoutine = {};
}

// Hiding a visible hint also needs a fresh IdleHintCR, as the one that showed it has finished.
// Outside InGame no new wait begins.
void GamePanel::OnInputDoneResetTutorialTimer()
{
    m_tutorialTimer = m_timeWithoutInputToTutorial;
    if (!m_tutorialFade || !m_tutorialFade->isVisible()) return;
    m_tutorialFade->SetVisible(false);
    if (InState(GameFlow::GameState::InGame)) {
        StopCoroutine(m_tutorialRoutine);
        m_tutorialRoutine = StartCoroutine(IdleHintCR());
    }
}

void GamePanel::HidePanelCRMLS(bool _instant)
{
    if (UIManager()) UIManager()->HideTopCanvas<MoneyTopCanvas>();
    // Stopped before the fade is hidden, so a pending countdown cannot bring the hint back.
    StopCoroutine(m_tutorialRoutine);
    m_tutorialRoutine = {};
    if (m_tutorialFade) m_tutorialFade->SetVisible(false, _instant);
}

void GamePanel::OnCurrencyUpdate(std::uint64_t _valueInc)
{
    // The counter is given the running total, not the increment: gains of 10 and then 5 send 10
    // and then 15. ShowPanelMLS starts it again from zero.
    m_currentCurrencyGained += _valueInc;
    if (m_currencyCounter) m_currencyCounter->UpdateDisplay(m_currentCurrencyGained);
}

void GamePanel::OnScoreChanged(bool _isPlayer, int _scoreInc)
{
    // Index 0 is the player and 1 the opponent; both displays receive the new total under that
    // index.
    const size_t index = _isPlayer ? 0 : 1;
    m_scores[index] += _scoreInc;
    if (m_vsPlayerGaugeInfo) m_vsPlayerGaugeInfo->UpdateValues(static_cast<int>(index), m_scores[index], 1.f, 2.f);
    if (m_vsPlayerInfo) m_vsPlayerInfo->UpdateValues(static_cast<int>(index), m_scores[index]);
}

void GamePanel::OnLevelProgressionUpdate(float _value)
{
    if (m_levelGaugeProgression && m_levelGaugeProgression->node()->activeInHierarchy()) m_levelGaugeProgression->UpdateGauge(_value);
}

} // namespace Nimbo::Scene::MainScene::UI
