#pragma once
// UpgradePopup: a list of progress-bar rows, one per UpgradeAsset it is
// given (the powers' upgrades, opened from the main panel). A paid row asks
// the popup to upgrade; when that completes a run of five levels the bar
// shows full for a moment and starts again empty.

#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}

namespace Nimbo {
class UpgradeAsset;
namespace UI {
class ProgressBarUpgrader;
}
} // namespace Nimbo

namespace Nimbo::Scene::MainScene::UI {

class UpgradePopup : public Nimbo::UI::AClosablePopup {
public:
    static inline engine::Event<> onUpgradePopupOpened;
    static inline engine::Event<bool> onUpgradePopupClosed; // an upgrade was made

    engine::ui::Text* m_upgradeTitleText = nullptr;
    std::vector<Nimbo::UI::ProgressBarUpgrader*> m_gameUpgrades;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ResetToHiddenValue() override;
    engine::Routine ShowPopupCR(float _delay, bool _instant) override;
    engine::Routine HidePopupCR(float _delay, bool _instant) override;

    void Init(const std::vector<UpgradeAsset*>& upgradeAssets);
    void RefreshProgress();
    void DoUpgrade(UpgradeAsset* asset);

    bool upgradeMade() const { return m_upgradeMade; }

private:
    engine::Routine RefreshLaterCR();

    bool m_upgradeMade = false;
    bool m_isInit = false;
    std::vector<UpgradeAsset*> m_upgradeAssets;
    engine::tween::Sequence m_tweenSequence;
    engine::Subscription m_requested;
};

} // namespace Nimbo::Scene::MainScene::UI
