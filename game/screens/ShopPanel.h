#pragma once
// ShopPanel: the cosmetic shop, opened over the main panel. One tab per
// content type; each tab's items in pages (two video items and ten classic
// items a page), a random unlock of a not-yet-owned item for money, a
// free-money video when that money is short, and a rotating 3D preview of
// the equipped item drawn into the panel's preview image.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/ContentEnums.h"
#include "game/ui/AUIPanel.h"

namespace engine::gfx {
class ParticleSystem;
}

namespace Nimbo {
class CurrencyAsset;
class UnlockableContent;
class UnlockableContentInfo;
namespace InputControllers {
class SlideArea;
}
namespace UI {
class PushButton;
class SkinnedPushButton;
} // namespace UI
} // namespace Nimbo

namespace Nimbo::Scene::MainScene::UI {

class ShopPagePoints;
class ShopPreviewContainer;
class ShopTabBtn;
class SkinBtn;

// The lists one tab shows: its classic items and its video items.
class ShopTabContent {
public:
    std::vector<UnlockableContent*> m_classic_Assets;
    std::vector<UnlockableContent*> m_RV_Assets;
    int pageCount = 1;

    void InitTabContent(const UnlockableContentInfo& contentInfo, int btnCountPerPage);
};

class ShopPanel : public Nimbo::UI::AUIPanel {
public:
    ShopPreviewContainer* m_shopPreviewContainer = nullptr;
    InputControllers::SlideArea* m_slideAreaPreview = nullptr;
    glm::vec3 m_previewRotationSpeed{0.f, 40.f, 0.f}; // degrees per second
    float m_previewRotSensitivity = 1.f;
    float m_autoRotDelay = 2.5f;
    float m_previewFxSpawnFrq = 2.f;
    engine::Node* m_tabBtnParent = nullptr;
    bool m_showComingSoonTab = false;
    engine::Node* m_comingSoonTab = nullptr;
    ShopPagePoints* m_pagePointManager = nullptr;
    Nimbo::UI::SkinnedPushButton* m_randomBuyBtn = nullptr;
    Nimbo::UI::SkinnedPushButton* m_freeMoneyRVBtn = nullptr;
    Nimbo::UI::PushButton* m_leftArrowBtn = nullptr;
    Nimbo::UI::PushButton* m_rightArrowBtn = nullptr;
    Nimbo::UI::PushButton* m_homeBtn = nullptr;
    engine::Node* m_bigSkinBtnLineContainer = nullptr;
    engine::Node* m_RVSkinBtnParent = nullptr;
    engine::Node* m_gridSkinBtnParent = nullptr;
    int m_btnCountPerPage = 10;
    engine::Template m_tabBtnTemplate;
    engine::Template m_skinBtnTemplate;
    engine::gfx::ParticleSystem* m_equipParticles = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void ResetToHiddenValue() override;
    engine::Routine ShowPanelCR(float _delay, bool _instant) override;
    engine::Routine HidePanelCR(float _delay, bool _instant) override;
    void OnHideFinished() override;

    void Init() {}
    void OnClickTabBtn(int tabIndex);
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnClickRandomUnlock();
    void OnClickFreeMoneyRV();
    void OnClickHomeBtn();
    void OnSkinButtonClicked(SkinBtn* skinBtn);
    void CreateAndShowPage(int tabIndex);
    void CreateSkinButtons();
    void UpdateRndBtnStatus();
    void UpdateTabBtn();
    void UpdatePagePoints();
    void UpdateInstantiatedPreviewItem(const UnlockableContent* content, bool playEquipFX);
    void ReplaceCam(bool p_instant);
    void SetCanClick(bool canClick) { CanClick(canClick); }

    // The random-unlock price of a type: firstBuyPrice until the type owns two
    // items, then classicBuyPrice.
    static std::uint64_t RandomPrice(int type);

    int currentTabIndex() const { return m_currentTabIndex; }
    int currentPageIndex() const { return m_currentPageIndex; }
    int currentTabPageCount() const { return m_currentTabPageCount; }
    std::uint64_t currentPrice() const { return m_currentPrice; }
    const std::vector<SkinBtn*>& skinBtns() const { return m_skinBtns; }
    const std::vector<ShopTabContent>& tabContents() const { return m_shopTabContentArray; }
    const std::vector<ShopTabBtn*>& tabBtns() const { return m_tabBtns; }
    SkinBtn* currentlyEquipedBtn() const { return m_currentlyEquipedBtn; }
    engine::Node* previewObject(int type) const;

private:
    void ResetPreview();
    void DestroySkinButtons();
    void ClearPreviewObject(int type);
    engine::Routine TabLayoutCR();
    engine::Routine FxPreviewCR();
    UnlockableContentInstantiationType InstantiationType(int type) const;
    void PutOnShopLayer(engine::Node* n);

    std::vector<ShopTabBtn*> m_tabBtns;
    std::vector<SkinBtn*> m_skinBtns;
    SkinBtn* m_currentlyEquipedBtn = nullptr;
    SkinBtn* m_rvSkinButtonClicked = nullptr;
    int m_currentTabIndex = 0;
    int m_currentPageIndex = 0;
    int m_currentTabPageCount = 1;
    std::uint64_t m_currentPrice = 0;
    std::shared_ptr<CurrencyAsset> m_currentPriceCurrency;
    float m_fxTimer = 0.f;
    const UnlockableContent* m_currentSelectedFx = nullptr;
    bool m_fxRoutineRunning = false;
    std::vector<ShopTabContent> m_shopTabContentArray;
    std::array<engine::Node*, 3> m_previewObjects{}; // by content type
    engine::Node* m_currentRotationNode = nullptr;
    float m_autoRotPause = 0.f;
    engine::tween::TweenHandle m_camMove, m_camTurn;
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Nimbo::Scene::MainScene::UI
