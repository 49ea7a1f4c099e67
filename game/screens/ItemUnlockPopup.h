#pragma once
// ItemUnlockPopup: shows what the player just got (money, a shop item or a
// tool) with a CLAIM button. It only shows: whoever opens it credits the gift,
// through onClosed, when the player claims it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
class UIParticleSystem;
struct Sprite;
}

namespace Nimbo {
class UnlockableContent;
}

namespace Nimbo::Scene::MainScene::UI {

class LoginCalendarStrip;

// The values index m_titleNodes and m_iconContainers, so they must stay 0 to 2 and match the order
// of both arrays.
enum class UnlockedItemType { SOFT = 0, UNLOCKABLECONTENT = 1, ITEM = 2 };

class ItemUnlockPopup : public Nimbo::UI::AClosablePopup {
public:
    static inline engine::Event<> onItemUnlockPopupOpened;
    static inline engine::Event<> onItemUnlockPopupClosed;

    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    engine::Node* m_titleNode = nullptr;
    engine::Node* m_toolNode = nullptr;
    engine::Node* m_closeButtonNode = nullptr;
    std::array<engine::Node*, 3> m_titleNodes{};     // by UnlockedItemType
    std::array<engine::Node*, 3> m_iconContainers{}; // by UnlockedItemType
    engine::ui::Text* m_descriptionText = nullptr;
    engine::ui::Text* m_moneyText = nullptr;
    engine::ui::Text* m_contentNameText = nullptr;
    engine::ui::Image* m_unlockableContentIcon = nullptr;
    engine::ui::Image* m_toolIcon = nullptr;
    engine::ui::Image* m_toolOutlineIcon = nullptr;
    // Played as the popup shows: stars for every gift, a wider burst for a legendary item.
    engine::ui::UIParticleSystem* m_celebrationPS = nullptr;
    engine::ui::UIParticleSystem* m_legendaryPS = nullptr;
    // The login calendar's days; shown by whoever offers a calendar gift,
    // after its Init.
    LoginCalendarStrip* m_calendarStrip = nullptr;

    void Init(std::uint64_t _softEarn);
    void Init(const std::string& description, const engine::ui::Sprite* sprite, const engine::ui::Sprite* spriteOutline);
    void Init(const UnlockableContent& _unlockableContent, std::function<void()> _callback = {});
    // What a gifted item is, in a line of its own: "A rare skin for your turrets."
    static std::string GiftLine(const UnlockableContent& content);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ResetToHiddenValue() override;
    engine::Routine ShowPopupCR(float _delay, bool _instant) override;
    engine::Routine HidePopupCR(float _delay, bool _instant) override;

    UnlockedItemType unlockedItemType() const { return m_unlockedItemType; }

private:
    void ShowType(UnlockedItemType type, const char* closeTitle);

    UnlockedItemType m_unlockedItemType = UnlockedItemType::SOFT;
    bool m_legendary = false;
    // Shared by show and hide, so at most one of them animates at a time.
    engine::tween::Sequence m_tweenSequence;
};

} // namespace Nimbo::Scene::MainScene::UI
