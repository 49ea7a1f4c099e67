#pragma once
// SkinBtn: one item of the shop's page. It shows the item's icon in the
// colours of its rarity, locked covers by claim type, the equipped tick, and
// reports its clicks to the shop.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Graphic;
class Text;
}

namespace Nimbo {
class UnlockableContent;
namespace UI {
class SkinnedPushButton;
}
} // namespace Nimbo

namespace Nimbo::Scene::MainScene::UI {

class SkinBtn : public engine::Component {
public:
    static inline engine::Event<SkinBtn*> onSkinButtonClicked;
    static inline engine::Event<bool> setCanClickAction;
    static inline engine::Event<> onClickFxSkinBtn;

    Nimbo::UI::SkinnedPushButton* m_pushBtn = nullptr;
    bool m_showOnlyQuestionMarkOnLocked = false;
    bool m_enableBlackColorOverlayOnLockedItem = true;
    std::vector<engine::ui::Graphic*> m_blackColorOverlayArray;
    std::vector<engine::Node*> m_lockedOverlays;  // shown while locked (the question mark)
    std::vector<engine::Node*> m_itemGraphics;     // the icon and its outline
    std::vector<engine::Node*> m_rvCacheArray;
    engine::ui::Text* m_rvCountText = nullptr; // videos watched toward the item
    std::vector<engine::Node*> m_trophyCacheArray;
    std::vector<engine::Node*> m_WeeklyCacheArray;

    void Awake() override;

    void SetButtonInfo(UnlockableContent* content);
    void UpdateBtnStatus();
    bool IsUnlocked() const;
    bool CompareItem(const UnlockableContent* otherItem) const { return otherItem && otherItem == m_content; }
    void SetHighlighted(bool active);
    void SetEquipped(bool active);
    void UnlockFxAndEquipNewItem();

    UnlockableContent* content() const { return m_content; }
    bool equipped() const { return m_equipped; }

private:
    UnlockableContent* m_content = nullptr;
    bool m_equipped = false;
    engine::Subscription m_click;
};

} // namespace Nimbo::Scene::MainScene::UI
