#pragma once
// RebirthPopup: the Shards in hand and what they give, the rebirth on offer
// in the player's words (or the planet that opens it), the four rebirth
// perks with their Shard price, and REBIRTH, which asks for confirmation.
// RebirthConfirmPopup lists what a rebirth keeps and what it resets; its
// accept performs it, saves at once, empties the grid and loads the level
// again at planet 1, on the main panel.
// RebirthButton sits on the main panel: shown once a rebirth is offered or
// was ever taken, marked while one is worth taking.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class Text;
}

namespace Nimbo::UI {
class SkinnedPushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class RebirthPopup : public Nimbo::UI::AClosablePopup {
public:
    struct PerkRow {
        engine::ui::Text* title = nullptr;
        engine::ui::Text* effect = nullptr;
        Nimbo::UI::SkinnedPushButton* buyButton = nullptr;
    };
    engine::ui::Text* m_shardsText = nullptr;
    engine::ui::Text* m_bonusText = nullptr;
    engine::ui::Text* m_offerText = nullptr;
    Nimbo::UI::SkinnedPushButton* m_rebirthButton = nullptr;
    std::array<PerkRow, 4> m_perkRows{};

    void Awake() override;
    void OnEnable() override;
    void Refresh();

private:
    void OnRebirthClicked();
    void OnBuyClicked(int perkIndex);

    engine::Subscription m_rebirthClick;
    std::array<engine::Subscription, 4> m_buyClicks;
};

class RebirthConfirmPopup : public Nimbo::UI::AConfirmPopup {
public:
    engine::ui::Text* m_offerText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnAcceptButtonPressed() override;

private:
    engine::Subscription m_declineClose;
};

// On a holder that stays active; the button under it comes and goes.
class RebirthButton : public engine::Component {
public:
    Nimbo::UI::SkinnedPushButton* m_button = nullptr;

    void Awake() override;
    void Update() override;

private:
    engine::Subscription m_click;
    int m_shown = -1; // -1 unknown, else 0 hidden, 1 shown, 2 shown and marked
};

} // namespace Nimbo::Scene::MainScene::UI
