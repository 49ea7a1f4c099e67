/*
 * Fills a fixed set of rows with the given upgrades and applies the upgrades those rows request.
 * Init must be called for each opening: ShowPopupCR waits frame by frame until it has run, and
 * OnDisable clears the mark again. DoUpgrade raises the level and then refreshes the rows, at once
 * or after a short pause with clicks blocked. m_upgradeMade collects whether anything was bought
 * since OnEnable, and HidePopupCR passes it to the listeners of onUpgradePopupClosed.
 */
#include "game/screens/UpgradePopup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/UiTweens.h"
#include "game/save/UpgradeAsset.h"
#include "game/ui/ProgressBarUpgrader.h"
#include "game/session/Upgrades.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using Nimbo::UI::ProgressBarUpgrader;

void UpgradePopup::Awake()
{
    AClosablePopup::Awake();
    m_requested = ProgressBarUpgrader::onUpgradeRequested.Subscribe([this](UpgradeAsset* a) { DoUpgrade(a); });
}

void UpgradePopup::OnEnable()
{
    AClosablePopup::OnEnable();
    for (ProgressBarUpgrader* row : m_gameUpgrades) row->SetUIManager(UIManager());
    m_upgradeMade = false;
    onUpgradePopupOpened.Invoke();
}

void UpgradePopup::OnDisable()
{
    AClosablePopup::OnDisable();
    m_isInit = false;
}

void UpgradePopup::OnDestroy() { m_tweenSequence.Kill(); }

void UpgradePopup::ResetToHiddenValue()
{
    if (m_canvasGroup) m_canvasGroup->alpha = 0.f;
}

void UpgradePopup::Init(const std::vector<UpgradeAsset*>& upgradeAssets)
{
    m_upgradeAssets = upgradeAssets;
    for (ProgressBarUpgrader* row : m_gameUpgrades) {
        row->node()->SetActive(false);
        row->Reset();
    }
    // The shorter of the two lists sets the limit: spare rows stay hidden, and assets beyond the
    // last row are not shown.
    for (std::size_t i = 0; i < m_upgradeAssets.size() && i < m_gameUpgrades.size(); ++i) {
        m_gameUpgrades[i]->node()->SetActive(true);
        m_gameUpgrades[i]->InitGameUpgrade(m_upgradeAssets[i]);
    }
    RefreshProgress();
    m_isInit = true;
}

void UpgradePopup::RefreshProgress()
{
    // This also ends the click block that DoUpgrade sets before its delayed refresh.
    CanClick(true);
    for (std::size_t i = 0; i < m_upgradeAssets.size() && i < m_gameUpgrades.size(); ++i) {
        ProgressBarUpgrader* row = m_gameUpgrades[i];
        if (!row->node()->activeSelf()) continue;
        row->ComputeLevel();
        row->SetupUpgradeLevel();
    }
}

void UpgradePopup::DoUpgrade(UpgradeAsset* asset)
{
    // The request event is shared by all rows, so a popup that is not on screen must ignore it or
    // it would apply the upgrade too.
    if (!asset || !node()->activeInHierarchy()) return;
    m_upgradeMade = true;
    // At least 1, since a modulo by zero is undefined.
    const int t = std::max(1, UpgradeAsset::upgradeLevelThreshold);
    const int before = Upgrades::Level(*asset) % t;
    Upgrades::Upgrade(*asset);
    // With a threshold of 5, level 4 gives 4 + 1 == 5, so this upgrade completes the run and the
    // refresh is delayed. Level 5 gives 0 and refreshes at once.
    if (before + 1 == t) {
        CanClick(false);
        StartCoroutine(RefreshLaterCR());
    } else {
        RefreshProgress();
    }
}

engine::Routine UpgradePopup::RefreshLaterCR()
{
    co_await engine::WaitForSeconds(0.3f);
    RefreshProgress();
}

engine::Routine UpgradePopup::ShowPopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (m_canvasGroup) m_canvasGroup->blocksRaycasts = true;
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    while (!m_isInit) co_await engine::NextFrame();
    // Stops a fade left over from an earlier show or hide, so that it cannot pull the alpha the
    // other way.
    m_tweenSequence.Kill();
    if (engine::ui::CanvasGroup* g = m_canvasGroup)
        m_tweenSequence = engine::tween::Sequence::Create().Append(
            engine::ui::FadeTo(*g, 1.f, m_showDuration).SetEase(Ease::OutQuart));
    m_tweenSequence.SetUpdate(engine::tween::UpdateMode::RealTime).SetTarget(this);
    if (_instant) m_tweenSequence.Complete();
    else co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
}

engine::Routine UpgradePopup::HidePopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (m_canvasGroup) m_canvasGroup->blocksRaycasts = false;
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    // Sent after the delay but before the fade, so listeners react while the popup is still
    // visible.
    onUpgradePopupClosed.Invoke(m_upgradeMade);
    m_tweenSequence.Kill();
    if (engine::ui::CanvasGroup* g = m_canvasGroup) {
        if (_instant) g->alpha = 0.f;
        else
            m_tweenSequence = engine::tween::Sequence::Create().Append(
                engine::ui::FadeTo(*g, 0.f, m_hideDuration).SetEase(Ease::OutQuart));
        m_tweenSequence.SetUpdate(engine::tween::UpdateMode::RealTime).SetTarget(this);
    }
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

} // namespace Nimbo::Scene::MainScene::UI
