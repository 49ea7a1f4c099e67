#pragma once
// MainPanel: the home screen and root panel of the main scene. It shows the
// player's name and rank and the level dots, and its start button (or a
// slide) opens the HUD and starts play. It performs the purchases its upgrade
// cards ask for, carries the shop button with its badge and offers the login
// calendar's day, credited when the player claims it.

#include <string>

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/RewardedVideoEvent.h"
#include "game/ui/AUIPanel.h"

#include <glm/vec4.hpp>

namespace engine::gfx {
class VirtualCamera;
}

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}

namespace Nimbo::InputControllers {
class SlideArea;
}

namespace Nimbo::UI {
class MoveAndFadeRect;
class PushButton;
class SkinnedPushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class ItemUnlockPopup;
class LevelProgressionContainer;

class MainPanel : public Nimbo::UI::AUIPanel {
public:
    // An upgrade card's purchase went through (upgrade index).
    static inline engine::Event<int> onUpgradeApplied;

    bool m_skipMainPanel = false;
    engine::ui::Image* m_modalImg = nullptr;
    engine::gfx::VirtualCamera* m_homeCamera = nullptr;
    engine::ui::CanvasGroup* m_fadeGroup = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_playerContainerMoveAndFade = nullptr;
    engine::ui::Text* m_playerNameText = nullptr;
    engine::ui::Text* m_playerRankText = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_levelProgressionContainerMoveAndFade = nullptr;
    LevelProgressionContainer* m_levelProgressionContainer = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_upgraderMoveAndFade = nullptr;
    bool m_useSlideAreaToStart = false;
    InputControllers::SlideArea* m_slideArea = nullptr;
    Nimbo::UI::PushButton* m_startBtn = nullptr;
    Nimbo::UI::SkinnedPushButton* m_shopBtn = nullptr;
    // Opens the powers' upgrade popup.
    Nimbo::UI::PushButton* m_upgradePopupBtn = nullptr;
    Nimbo::UI::PushButton* m_settingsBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    engine::Routine ShowPanelCR(float _delay, bool _instant) override;
    void OnShowFinished() override;
    engine::Routine HidePanelCR(float _delay, bool _instant) override;

    void Init() {}
    void UpdatePlayerInfos();
    void OnClickStartBtn();
    void OnClickShopBtn();
    void OnClickUpgradePopupBtn();

    void OnUpgradeClicked(const std::string& _currencyname, int _type, bool _isRV);
    void ApplyUpgrade();
    void UpgradeClaimRV(AdsManagement::RewardedVideoEvent adEvent);
    // The shop button's "!" while something can be bought in the shop.
    void UpdateShopBadge();
    void OnClickSettingsBtn();

private:
    void SetBlocksVisible(bool visible, bool instant);
    void FadeModal(float alpha, float duration);
    void FadeGroup(float alpha, float duration);
    void OfferDailyGift();
    // The calendar's days on the gift popup, today's highlighted.
    static void ShowCalendar(ItemUnlockPopup& popup, int today, bool todayIsItem);
    static void ClaimDailyGift();

    glm::vec4 m_modalColor{0.f, 0.f, 0.f, 0.f};
    engine::tween::TweenHandle m_fadeContainerTween;
    engine::tween::TweenHandle m_modalTween;
    engine::Subscription m_startClick;
    engine::Subscription m_settingsClick;
    engine::Subscription m_slideStart;
    engine::Subscription m_skipStart;
    engine::Subscription m_upgradeClicked;
    engine::Subscription m_shopClick;
    engine::Subscription m_upgradePopupClick;
    engine::Subscription m_badgeCurrency;
    engine::Subscription m_badgeEquip;
    int m_upgradeTypeClicked = -1;
};

} // namespace Nimbo::Scene::MainScene::UI
