/*
 * Keeps an upgrade card in step with the player's money, the upgrade's level and the availability
 * of videos. UpdateBtnStatus decides between the money button, the video button and the maxed-out
 * node, and runs again on enable, on currency or video changes and after a purchase. A click only
 * raises onUpgradeCLickedAction; the result comes back through OnUpgradeApplied. PlayBounceLoop
 * depends on which button is active, so it is called after UpdateBtnStatus. The slow pulse and the
 * click punch scale the same node, so KillBounces clears both before either starts.
 */
#include "game/screens/UpgradeContainer.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/NumberCulture.h"
#include "engine/tween/NodeTweens.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/screens/MainPanel.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo {

using engine::tween::Ease;
using engine::tween::LoopType;

namespace {
void SetActive(engine::Node* n, bool active)
{
    if (n) n->SetActive(active);
}
void SetActive(UI::SkinnedPushButton* b, bool active)
{
    if (b) b->node()->SetActive(active);
}
std::string Sized(const std::string& text, int size)
{
    // A size of -1 means no size tag. With "$" and 30 the result is "<size=30>$</size>".
    return size == -1 ? text : "<size=" + std::to_string(size) + ">" + text + "</size>";
}
} // namespace

void UpgradeContainer::Awake()
{
    if (m_classicBtn) m_classicClick = m_classicBtn->Subscribe([this] { OnClickClassicBtn(); });
    if (m_rvBtn) m_rvClick = m_rvBtn->Subscribe([this] { OnClickRVBtn(); });
    m_applied = Scene::MainScene::UI::MainPanel::onUpgradeApplied.Subscribe([this](int i) { OnUpgradeApplied(i); });
    // The buttons follow the money as it arrives or goes, not only after a purchase.
    m_videos = Session::onRewardedVideoAvailabilityChange.Subscribe([this](bool) {
        if (node()->activeInHierarchy()) UpdateBtnStatus();
    });
    m_currency = Session::onCurrencyChange.Subscribe([this](const std::string& name, std::uint64_t) {
        // Changes to other currencies cannot alter this card, and a hidden card catches up in
        // OnEnable.
        if (name != CurrencyName() || !node()->activeInHierarchy()) return;
        UpdateBtnStatus();
        // PlayBounceLoop restarts the pulse from scale 1, so it is called only when neither tween
        // runs. Otherwise a stream of small payments would keep resetting the pulse or cut off the
        // click punch.
        if (!m_slowBounceTween.IsActive() && !m_clickBounceTween.IsActive()) PlayBounceLoop();
    });
}

void UpgradeContainer::OnEnable()
{
    // Staggers the pulses of neighbouring cards: index 0 starts at once, index 2 after 0.4
    // seconds.
    m_loopDelay = static_cast<float>(m_upgradeIndex) * 0.2f;
    UpdateBtnStatus();
    PlayBounceLoop();
}

void UpgradeContainer::OnDestroy() { KillBounces(); }

std::string UpgradeContainer::CurrencyName() const { return m_currencyAsset ? m_currencyAsset->name() : std::string("Soft"); }

void UpgradeContainer::KillBounces()
{
    m_slowBounceTween.Kill();
    m_clickBounceTween.Kill();
}

void UpgradeContainer::UpdateBtnStatus()
{
    if (!Session::isInitialized()) return;
    GameDatas& d = Session::datas();
    const GameConfig& config = Session::config();
    const int i = m_upgradeIndex;
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number.
    if (i < 0 || static_cast<std::size_t>(i) >= config.meta.upgraderConfigArray.size()) return;

    if (m_upgradeValueLabel) m_upgradeValueLabel->text(ApplyPrefixAndSuffixToString(d.GetCurrentUpgradeValue(i)));
    m_currentPrice = d.GetCurrentUpgradePrice(i);
    const std::string price = MathHelper::ConvertToEngineeringNotation(m_currentPrice, 3, 3);
    if (m_classicBtn) m_classicBtn->CounterText(price);

    const std::uint64_t money = d.GetCurrencyValue(CurrencyName());
    // Offline the video could not play: the price shows, greyed, as without ads.
    const bool ads = config.application.enableAds && Session::CanWatchRewardedVideo(UI::PushButton::kAdPlacement);
    const bool affordable = money >= m_currentPrice;
    const bool buyable = d.IsUpgradeInfinite(i) || !d.IsUpgradeMaxed(i);
    if (buyable) {
        // With a price of 500 and 300 in hand, ads on hides this button and shows the video one,
        // while ads off keeps this one visible but not clickable. With exactly 500 the upgrade is
        // affordable and the money button is active either way.
        SetActive(m_classicBtn, affordable || !ads);
        if (m_classicBtn && !ads) m_classicBtn->isInteractable(affordable);
        if (m_classicBtn && ads) m_classicBtn->isInteractable(true);
        SetActive(m_rvBtn, !affordable && ads);
        SetActive(m_maxReachedNode, false);
    } else {
        SetActive(m_classicBtn, false);
        SetActive(m_rvBtn, false);
        SetActive(m_maxReachedNode, true);
    }
    const bool rvShown = m_rvBtn && m_rvBtn->node()->activeSelf();
    // The pulse belongs to a card that can be bought with money. Killing a tween leaves the card
    // at whatever scale it had reached, so the scale is put back to 1 here.
    if (m_enableBounceLoop && (!buyable || rvShown)) {
        KillBounces();
        if (m_cardParent) m_cardParent->SetLocalScale(glm::vec3(1.f));
    }
}

void UpgradeContainer::PlayBounceLoop()
{
    if (!Session::isInitialized() || !m_cardParent || !m_enableBounceLoop) return;
    GameDatas& d = Session::datas();
    if (!d.IsUpgradeInfinite(m_upgradeIndex) && d.IsUpgradeMaxed(m_upgradeIndex)) return;
    // This reads the state UpdateBtnStatus left on the video button, so a stale button state would
    // give the wrong answer here.
    if (m_rvBtn && m_rvBtn->node()->activeSelf()) return;
    KillBounces();
    m_cardParent->SetLocalScale(glm::vec3(1.f));
    // Grows to 1.07 in 1.2 seconds, then shrinks back over the same time, without end. Only a kill
    // stops it.
    m_slowBounceTween = engine::tween::ScaleTo(*m_cardParent, 1.07f, 1.2f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo)
                            .SetDelay(m_loopDelay);
}

std::string UpgradeContainer::ApplyPrefixAndSuffixToString(float value) const
{
    const auto& entries = Session::config().meta.upgraderConfigArray;
    if (m_upgradeIndex < 0 || static_cast<std::size_t>(m_upgradeIndex) >= entries.size()) return {};
    const UpgraderConfig& e = entries[static_cast<std::size_t>(m_upgradeIndex)];
    std::string out;
    if (!e.displayPrefix.empty()) out += Sized(e.displayPrefix, e.prefixSize);
    if (e.useEngineeringNotation) {
        // Truncated toward zero; values past the 64-bit range show as its limits.
        const double v = std::trunc(static_cast<double>(value));
        const double top = static_cast<double>(std::numeric_limits<std::int64_t>::max());
        // The largest 64-bit integer becomes 2^63 as a double, one past the range, so the test
        // must be >= to keep that value out of the cast. NaN is caught first because it fails both
        // comparisons and casting it is undefined.
        const std::int64_t whole = std::isnan(v) ? 0 : v >= top ? std::numeric_limits<std::int64_t>::max()
                                                   : v <= -top ? std::numeric_limits<std::int64_t>::min()
                                                               : static_cast<std::int64_t>(v);
        out += MathHelper::ConvertToEngineeringNotation(whole, 3, 3);
    } else {
        out += engine::NumberCulture::Current().FormatGeneral(value);
    }
    if (!e.displaySuffix.empty()) out += Sized(e.displaySuffix, e.suffixSize);
    return out;
}

void UpgradeContainer::OnClickClassicBtn() { onUpgradeCLickedAction.Invoke(CurrencyName(), m_upgradeIndex, false); }
void UpgradeContainer::OnClickRVBtn() { onUpgradeCLickedAction.Invoke(CurrencyName(), m_upgradeIndex, true); }

void UpgradeContainer::OnUpgradeApplied(int upgradeIndex)
{
    if (upgradeIndex == m_upgradeIndex && m_cardParent) {
        // The button is picked before the UpdateBtnStatus call at the end, which may swap the two.
        UI::SkinnedPushButton* shown = m_classicBtn && m_classicBtn->node()->activeSelf() ? m_classicBtn : m_rvBtn;
        if (shown) shown->CounterBurstFx(true);
        KillBounces();
        m_cardParent->SetLocalScale(glm::vec3(1.f));
        // The stagger is dropped so that the pulse resumes right after the punch; the next
        // OnEnable sets it again.
        m_loopDelay = 0.f;
        m_clickBounceTween = engine::tween::PunchScale(*m_cardParent, glm::vec3(0.3f), 0.7f, 5, 0.5f)
                                 .OnComplete([this] { PlayBounceLoop(); });
    }
    // This runs even when another card's upgrade was applied. If this card is now maxed out or
    // shows its video button, and the loop is enabled, it also ends the punch started above.
    UpdateBtnStatus();
}

} // namespace Nimbo
