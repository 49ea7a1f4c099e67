#pragma once
// UpgradeContainer: one upgrade card of the main panel, for one upgrader entry
// of the progression settings. It shows the entry's current value and a money
// button (or, when the money is short and ads are on, a video button); the
// main panel performs the purchase the card asks for.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Text;
}

namespace Nimbo {

class CurrencyAsset;

namespace UI {
class SkinnedPushButton;
}

class UpgradeContainer : public engine::Component {
public:
    // (currency name, upgrade index, isRV); the main panel listens.
    static inline engine::Event<const std::string&, int, bool> onUpgradeCLickedAction;

    int m_upgradeIndex = 0;
    engine::ui::Text* m_upgradeValueLabel = nullptr;
    engine::Node* m_cardParent = nullptr;
    UI::SkinnedPushButton* m_classicBtn = nullptr;
    UI::SkinnedPushButton* m_rvBtn = nullptr;
    engine::Node* m_maxReachedNode = nullptr;
    std::shared_ptr<CurrencyAsset> m_currencyAsset;
    bool m_enableBounceLoop = true;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateBtnStatus();
    void PlayBounceLoop();
    std::string ApplyPrefixAndSuffixToString(float value) const;
    void OnUpgradeApplied(int upgradeIndex);
    void OnClickClassicBtn();
    void OnClickRVBtn();

    std::uint64_t currentPrice() const { return m_currentPrice; }

private:
    void KillBounces();
    std::string CurrencyName() const;

    engine::tween::TweenHandle m_slowBounceTween, m_clickBounceTween;
    std::uint64_t m_currentPrice = 0;
    float m_loopDelay = 0.f;
    engine::Subscription m_classicClick, m_rvClick, m_applied, m_currency, m_videos;
};

} // namespace Nimbo
