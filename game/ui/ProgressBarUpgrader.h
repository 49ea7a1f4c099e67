/*
 * Declares the row, its bar and the bar's segments as components that refer to each other by plain
 * pointers. The row works out level, price and affordability and passes finished numbers to the
 * bar, which switches its segments. The purchase leaves the row through a static event shared by
 * all rows, so a listener tells them apart by the asset it receives.
 */
#pragma once
// The upgrade popup's rows. A ProgressBarUpgrader sells one UpgradeAsset for
// money or a rewarded video; its ProgressBar shows the level inside the
// current run of UpgradeAsset::upgradeLevelThreshold levels, one
// UpgradeGaugePart per level.

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"

namespace engine::gfx {
class ParticleSystem;
}
namespace engine::ui {
class Image;
class Text;
class UIParticleSystem;
}

namespace Nimbo {
class UpgradeAsset;
namespace UI {
class AUIManager;
class SkinnedPushButton;
}
} // namespace Nimbo

namespace Nimbo::UI {

class UpgradeGaugePart : public engine::Component {
public:
    glm::vec4 m_emptyColor{0.18f, 0.23f, 0.3f, 1.f};
    engine::ui::Image* m_img = nullptr;
    engine::ui::Image* m_outlineImage = nullptr;

    void SetFilled(bool isFilled, const glm::vec4& filledColor);
};

class ProgressBar : public engine::Component {
public:
    engine::Template m_progressSegmentTemplate; // an UpgradeGaugePart
    // Grows to the largest bar asked for; segments beyond the current maxProgress are kept and
    // hidden.
    std::vector<UpgradeGaugePart*> m_progressGaugePart;
    engine::ui::UIParticleSystem* m_fx = nullptr;

    void SetProgress(int progress, int maxProgress, const UpgradeAsset& upgradeAsset, bool onUpgrade);
};

class ProgressBarUpgrader : public engine::Component {
public:
    // Raised once a row was paid for; the popup performs the upgrade.
    static inline engine::Event<UpgradeAsset*> onUpgradeRequested;

    SkinnedPushButton* m_rvUpgradeButton = nullptr;
    SkinnedPushButton* m_moneyUpgradeButton = nullptr;
    engine::ui::Text* m_upgradeName = nullptr;
    engine::ui::Text* m_baseStat = nullptr;
    engine::ui::Text* m_newStat = nullptr;
    engine::Node* m_unlockObject = nullptr;
    engine::Node* m_maxedOutNode = nullptr;
    ProgressBar* m_progressBar = nullptr;
    engine::ui::Image* m_upgradeBackgroundImage = nullptr;
    engine::ui::Image* m_upgradeImage = nullptr;
    engine::ui::Image* m_outlineUpgradeImage = nullptr;
    // Enabled while upgrades remain and disabled once the row is maxed out; null entries are
    // skipped.
    std::vector<engine::Component*> m_componentsToDisable;
    engine::Node* m_blockClickNode = nullptr;

    void Awake() override;
    // Currency and video events are heard only between OnEnable and OnDisable; the button clicks
    // are subscribed in Awake.
    void OnEnable() override;
    void OnDisable() override;

    void InitGameUpgrade(UpgradeAsset* upgradeAsset);
    // Clears the level and progress but keeps the asset, price and UpgradeLeft.
    void Reset();
    void ComputeLevel();
    void SetupUpgradeLevel();
    void RefreshButtonStatus();
    void Upgrade();
    void OnClickMoneyUpgradeBtn();
    void OnClickRVUpgradeBtn();

    bool UpgradeLeft() const { return m_upgradeLeft; }
    void UpgradeLeft(bool value);
    std::uint64_t UpgradePrice() const { return m_upgradePrice; }
    void UpgradePrice(std::uint64_t value);
    bool CanClick() const;
    void CanClick(bool value);
    void SetUIManager(AUIManager* manager) { m_UIManager = manager; }

    UpgradeAsset* upgradeAsset() const { return m_upgradeAsset; }
    int currentLevelProgress() const { return m_currentLevelProgress; }
    int currentLevelThreshold() const { return m_currentLevelThreshold; }

private:
    const char* CurrencyName() const;

    bool m_upgradeLeft = false;
    // Set by Upgrade and used up by the next SetupUpgradeLevel, to play the bar's effect once.
    bool m_isUpgrading = false;
    // The last price drawn; a money click charges this amount rather than asking for the price
    // again.
    std::uint64_t m_upgradePrice = 0;
    UpgradeAsset* m_upgradeAsset = nullptr;
    AUIManager* m_UIManager = nullptr;
    int m_upgradeLevel = 0;
    // Filled segments of the current run; SetupUpgradeLevel makes it equal to the threshold only
    // when the row is maxed out.
    int m_currentLevelProgress = 0;
    int m_currentLevelThreshold = 0;
    engine::Subscription m_moneyClick, m_rvClick, m_currency, m_videos;
};

} // namespace Nimbo::UI
