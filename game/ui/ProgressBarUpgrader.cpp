/*
 * Drives an upgrade row from price and level to purchase. InitGameUpgrade binds the asset,
 * ComputeLevel reads its level and whether more remain, and SetupUpgradeLevel then draws the bar,
 * price and texts, so the three belong in that order. The money button pays at once, the video
 * button waits for the reward, and both end in Upgrade, which raises onUpgradeRequested instead of
 * changing the level itself. Clicks stay blocked from Upgrade until CanClick(true) is called,
 * which SetupUpgradeLevel does.
 */
#include "game/ui/ProgressBarUpgrader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameConfig.h"
#include "game/save/UpgradeAsset.h"
#include "game/save/GameDatas.h"
#include "game/services/RewardedVideoEvent.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/session/Upgrades.h"

namespace Nimbo::UI {

void UpgradeGaugePart::SetFilled(bool isFilled, const glm::vec4& filledColor)
{
    if (m_outlineImage) m_outlineImage->SetEnabled(isFilled);
    if (m_img) m_img->color(isFilled ? filledColor : m_emptyColor);
}

// Segments are created on demand and never removed: after a bar of 10, a bar of 5 hides the last
// five and reuses the rest. All are emptied first, then the first progress ones are filled.
void ProgressBar::SetProgress(int progress, int maxProgress, const UpgradeAsset& upgradeAsset, bool onUpgrade)
{
    while (static_cast<int>(m_progressGaugePart.size()) < maxProgress) {
        engine::Node* n = engine::Instantiate(m_progressSegmentTemplate, node());
        auto* part = n ? n->GetComponent<UpgradeGaugePart>() : nullptr;
        if (!part) return;
        m_progressGaugePart.push_back(part);
    }
    for (std::size_t i = 0; i < m_progressGaugePart.size(); ++i) {
        m_progressGaugePart[i]->node()->SetActive(static_cast<int>(i) < maxProgress);
        m_progressGaugePart[i]->SetFilled(false, upgradeAsset.upgradeColor);
    }
    if (m_fx && onUpgrade) {
        m_fx->Stop();
        m_fx->Play();
    }
    for (int i = 0; i < progress && i < static_cast<int>(m_progressGaugePart.size()); ++i) {
        UpgradeGaugePart* part = m_progressGaugePart[static_cast<std::size_t>(i)];
        part->SetFilled(true, upgradeAsset.upgradeColor);
        if (onUpgrade) {
            // A punch still running from the last upgrade is stopped and the scale put back to 1,
            // so quick upgrades do not build on a half-finished size.
            engine::tween::TweenManager::Get().Kill(part->node());
            part->node()->SetLocalScale(glm::vec3(1.f));
            engine::tween::PunchScale(*part->node(), glm::vec3(0.1f), 0.4f, 5, 0.6f);
        }
    }
}

void ProgressBarUpgrader::Awake()
{
    if (m_moneyUpgradeButton) m_moneyClick = m_moneyUpgradeButton->Subscribe([this] { OnClickMoneyUpgradeBtn(); });
    if (m_rvUpgradeButton) m_rvClick = m_rvUpgradeButton->Subscribe([this] { OnClickRVUpgradeBtn(); });
}

void ProgressBarUpgrader::OnEnable()
{
    m_currency = Session::onCurrencyChange.Subscribe([this](const std::string& name, std::uint64_t) {
        if (m_upgradeAsset && name == CurrencyName()) RefreshButtonStatus();
    });
    m_videos = Session::onRewardedVideoAvailabilityChange.Subscribe([this](bool) {
        if (m_upgradeAsset) RefreshButtonStatus();
    });
}

void ProgressBarUpgrader::OnDisable()
{
    m_currency.Unsubscribe();
    m_videos.Unsubscribe();
}

const char* ProgressBarUpgrader::CurrencyName() const
{
    return m_upgradeAsset && m_upgradeAsset->upgradeCurrencyAsset ? m_upgradeAsset->upgradeCurrencyAsset->name().c_str() : "Soft";
}

void ProgressBarUpgrader::UpgradePrice(std::uint64_t value)
{
    m_upgradePrice = value;
    const std::string price = MathHelper::ConvertToEngineeringNotation(value, 3, 3);
    if (m_moneyUpgradeButton) m_moneyUpgradeButton->CounterText(value == 0 ? std::string("FREE") : price);
}

void ProgressBarUpgrader::UpgradeLeft(bool value)
{
    m_upgradeLeft = value;
    for (engine::Component* c : m_componentsToDisable)
        if (c) c->SetEnabled(value);
    if (m_progressBar) m_progressBar->node()->SetActive(value);
}

// The blocker node's active flag is the whole state: without a node the row can always be clicked,
// and CanClick(false) has no effect.
bool ProgressBarUpgrader::CanClick() const { return !m_blockClickNode || !m_blockClickNode->activeSelf(); }

void ProgressBarUpgrader::CanClick(bool value)
{
    if (m_blockClickNode) m_blockClickNode->SetActive(!value);
}

void ProgressBarUpgrader::InitGameUpgrade(UpgradeAsset* upgradeAsset)
{
    m_upgradeAsset = upgradeAsset;
    // Cleared so the first SetupUpgradeLevel for a new asset plays no upgrade effect.
    m_isUpgrading = false;
    if (!upgradeAsset) return;
    if (m_upgradeBackgroundImage) m_upgradeBackgroundImage->color(upgradeAsset->upgradeColor);
    if (m_upgradeImage) m_upgradeImage->sprite(upgradeAsset->sprite);
    if (m_outlineUpgradeImage) {
        m_outlineUpgradeImage->sprite(upgradeAsset->outlineSprite);
        m_outlineUpgradeImage->SetEnabled(upgradeAsset->outlineSprite != nullptr);
    }
}

void ProgressBarUpgrader::Reset()
{
    m_upgradeLevel = 0;
    m_currentLevelProgress = 0;
    m_currentLevelThreshold = 0;
}

// Must run before SetupUpgradeLevel, which relies on the level and on UpgradeLeft. A
// maxUpgradeLevel of -1 means no cap; with a cap of 10, level 9 can still be upgraded and level 10
// cannot.
void ProgressBarUpgrader::ComputeLevel()
{
    if (!m_upgradeAsset) return;
    m_upgradeLevel = Upgrades::Level(*m_upgradeAsset);
    UpgradeLeft(m_upgradeLevel < m_upgradeAsset->maxUpgradeLevel || m_upgradeAsset->maxUpgradeLevel == -1);
}

void ProgressBarUpgrader::SetupUpgradeLevel()
{
    if (!m_upgradeAsset) return;
    CanClick(true);
    // At least 1, since the remainder below would otherwise divide by zero.
    const int t = std::max(1, UpgradeAsset::upgradeLevelThreshold);
    m_currentLevelThreshold = t;
    // Levels wrap into runs: with a threshold of 5, level 7 fills 2 segments and level 10 fills
    // none. A maxed row shows a full run instead.
    m_currentLevelProgress = m_upgradeLeft ? m_upgradeLevel % t : t;
    UpgradePrice(Upgrades::Price(*m_upgradeAsset));
    if (m_progressBar) m_progressBar->SetProgress(m_currentLevelProgress, t, *m_upgradeAsset, m_isUpgrading);
    // The effect belongs to one upgrade only, so later refreshes redraw the bar quietly.
    m_isUpgrading = false;
    RefreshButtonStatus();
    std::string name = m_upgradeAsset->upgradeName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (m_upgradeName)
        m_upgradeName->text(name + ": LEVEL " +
                            MathHelper::ConvertToEngineeringNotation(m_upgradeAsset->GetClampedUpgradeLevel(m_upgradeLevel) + 1, 3, 3));
    if (m_baseStat)
        m_baseStat->text(MathHelper::ConvertToEngineeringNotation(m_upgradeAsset->GetUpgradeTotalValueFromProgress(m_upgradeLevel), 4, 2));
    if (m_newStat)
        m_newStat->text(MathHelper::ConvertToEngineeringNotation(m_upgradeAsset->GetUpgradeTotalValueFromProgress(m_upgradeLevel + 1), 4, 2));
}

// Maxed out hides both buttons. Otherwise one of them shows, unless the asset is at level 0 and
// cannot be upgraded there, when the unlock object stands in for both.
void ProgressBarUpgrader::RefreshButtonStatus()
{
    if (!m_upgradeAsset) return;
    auto show = [](SkinnedPushButton* b, bool v) {
        if (b) b->node()->SetActive(v);
    };
    if (m_maxedOutNode) m_maxedOutNode->SetActive(!m_upgradeLeft);
    if (!m_upgradeLeft) {
        if (m_unlockObject) m_unlockObject->SetActive(false);
        show(m_moneyUpgradeButton, false);
        show(m_rvUpgradeButton, false);
        return;
    }
    const bool atZero = m_upgradeLevel == 0;
    if (m_unlockObject) m_unlockObject->SetActive(!m_upgradeAsset->canBeUpgradedAtLevel0 && atZero);
    const bool buyable = m_upgradeAsset->canBeUpgradedAtLevel0 || !atZero;
    const std::uint64_t money = Session::datas().GetCurrencyValue(CurrencyName());
    // Offline the video could not play: the price shows, greyed.
    const bool ads = Session::config().application.enableAds && Session::CanWatchRewardedVideo(PushButton::kAdPlacement);
    // The video replaces the price only when money is short, a video can be watched and the asset
    // allows it. With a price of 100 and 60 in hand but no video, the money button stays, not
    // interactable.
    if (money < m_upgradePrice && ads && m_upgradeAsset->canBeUpgradedWithRV) {
        show(m_moneyUpgradeButton, false);
        show(m_rvUpgradeButton, buyable);
    } else {
        show(m_moneyUpgradeButton, buyable);
        show(m_rvUpgradeButton, false);
    }
    if (m_moneyUpgradeButton) m_moneyUpgradeButton->isInteractable(money >= m_upgradePrice && buyable);
}

void ProgressBarUpgrader::OnClickMoneyUpgradeBtn()
{
    if (!CanClick() || !m_upgradeAsset || !m_upgradeLeft) return;
    // A tap the greyed button should not have let through buys nothing.
    if (Session::datas().GetCurrencyValue(CurrencyName()) < m_upgradePrice) return;
    Session::RemoveCurrency(CurrencyName(), m_upgradePrice, FeedbackFlags::None);
    Upgrade();
}

void ProgressBarUpgrader::OnClickRVUpgradeBtn()
{
    if (!CanClick() || !m_upgradeAsset || !m_upgradeLeft) return;
    Scene::ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    if (!scene) return;
    // The row may be gone by the time the video ends, hence the weak reference. Every result,
    // rewarded or not, lets a living row be clicked again.
    auto onResult = [self = engine::Weak<ProgressBarUpgrader>(this)](AdsManagement::RewardedVideoEvent e) {
        ProgressBarUpgrader* row = self.get();
        if (!row) return;
        if (e == AdsManagement::RewardedVideoEvent::Rewarded) row->Upgrade();
        row->CanClick(true);
    };
    // Clicks are blocked only when the call reports success, as lifting the block is left to the
    // result.
    if (scene->ShowRewardedVideo(onResult, std::string(AdsManagement::Placement::UpgradePopupGameUpgrade) + m_upgradeAsset->upgradeName()))
        CanClick(false);
}

void ProgressBarUpgrader::Upgrade()
{
    if (!m_upgradeAsset) return;
    CanClick(false);
    m_isUpgrading = true;
    const int t = std::max(1, UpgradeAsset::upgradeLevelThreshold);
    // This level completes the run. With a threshold of 5 and 4 segments filled, the new level 5
    // would be drawn as 0 by SetupUpgradeLevel, so the full bar and its effect are shown here, and
    // the flag is cleared to keep the effect from playing again.
    if (m_currentLevelProgress + 1 == t) {
        if (m_progressBar) m_progressBar->SetProgress(t, t, *m_upgradeAsset, true);
        m_isUpgrading = false;
    }
    onUpgradeRequested.Invoke(m_upgradeAsset);
}

} // namespace Nimbo::UI
