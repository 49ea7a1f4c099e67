#pragma once
// The "while you were away" popup: what the turrets earned since the player
// left, and for how long they earn at most. Collect credits it once; x2 asks
// for a rewarded video and credits twice the amount when it pays out. A video
// that is refused or fails costs nothing: Collect stays.
//
// OfflineEarningsOffer, an always-active scene component, opens it on launch
// (once the grid stands) and on every resume.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/services/RewardedVideoEvent.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class Text;
}

namespace Nimbo::UI {
class AUIManager;
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class OfflineEarningPopup final : public Nimbo::UI::AUIPopup {
public:
    static constexpr const char* kDoublePlacement = "RV_OfflineEarningPopup_DoubleOfflineEarnings";

    // Authored
    engine::ui::Text* m_amountText = nullptr;
    engine::ui::Text* m_awayText = nullptr;
    engine::ui::Text* m_capText = nullptr;
    engine::ui::Text* m_videoMessageText = nullptr;
    Nimbo::UI::PushButton* m_collectButton = nullptr;
    Nimbo::UI::PushButton* m_doubleButton = nullptr;

    void Awake() override;
    void Init(const OfflineEarnings::Offer& offer);
    void OnCollectClicked();
    void OnDoubleClicked();

    const OfflineEarnings::Offer& offer() const { return m_offer; }
    // The offer shown has been credited (or there is none).
    bool collected() const { return m_collected; }

    // "3 h 12 min", "45 min".
    static std::string DurationText(std::uint32_t seconds);

private:
    void OnDoubleResult(AdsManagement::RewardedVideoEvent result);
    void Credit(std::uint64_t amount);
    void VideoMessage(const char* text);

    OfflineEarnings::Offer m_offer;
    bool m_collected = true;
    engine::Subscription m_collectClick;
    engine::Subscription m_doubleClick;
};

class OfflineEarningsOffer final : public engine::Component {
public:
    // Authored
    Nimbo::UI::AUIManager* m_uiManager = nullptr;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool GridReady() const;
    // Once the time away is settled, every save carries the time it is made
    // as the time play ended: a kill then pays no minute of play as time away.
    void KeepQuitTimeCurrent() const;
    static constexpr std::uint32_t kIdleQuitStamp = 30; // seconds

    bool m_pending = false;
    engine::Subscription m_utcUpdated;
};

} // namespace Nimbo::Scene::MainScene::UI
