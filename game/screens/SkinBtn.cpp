/*
 * Shows one shop item on a button, with its look derived from the save data. SetButtonInfo binds
 * the content and ends in UpdateBtnStatus, which must be called again when ownership or the
 * watched count changes, as nothing here listens for that. A click goes out with the button itself
 * as argument, and the unlock path holds clicks off until its animation ends.
 */
#include "game/screens/SkinBtn.h"

#include "engine/core/Node.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/config/UnlockableContent.h"
#include "game/save/GameDatas.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Scene::MainScene::UI {

namespace {
void SetAll(const std::vector<engine::Node*>& nodes, bool active)
{
    for (engine::Node* n : nodes)
        if (n) n->SetActive(active);
}
} // namespace

void SkinBtn::Awake()
{
    if (m_pushBtn) m_click = m_pushBtn->Subscribe([this] { onSkinButtonClicked.Invoke(this); });
}

void SkinBtn::SetButtonInfo(UnlockableContent* content)
{
    m_content = content;
    if (!m_pushBtn || !content) return;
    m_pushBtn->TitleIcon(content->icon);
    m_pushBtn->TitleIconOutline(content->iconOutline);
    m_pushBtn->AdButton(false);
    for (engine::ui::Graphic* g : m_blackColorOverlayArray)
        if (g) g->SetEnabled(m_enableBlackColorOverlayOnLockedItem);
    const auto& presets = Session::assets().rarityColorPresetArray;
    const auto rarity = static_cast<std::size_t>(content->rarity);
    // A rarity without a preset leaves the button's colours as they were.
    if (rarity < presets.size() && presets[rarity]) m_pushBtn->ColorPreset(presets[rarity]);
    m_pushBtn->SetUseLoopParticles(content->rarity == Rarity::Legendary);
    UpdateBtnStatus();
}

bool SkinBtn::IsUnlocked() const { return m_content && Session::datas().IsContentUnlocked(*m_content); }

void SkinBtn::UpdateBtnStatus()
{
    if (!m_content) return;
    const bool owned = IsUnlocked();
    const ClaimType claim = m_content->claimType;
    // Only a locked Shop item can be reduced to its question mark; a locked RV item keeps its
    // graphics even with the flag on.
    SetAll(m_itemGraphics, owned || !(claim == ClaimType::Shop && m_showOnlyQuestionMarkOnLocked));
    SetAll(m_lockedOverlays, !owned);
    SetAll(m_rvCacheArray, !owned && claim == ClaimType::RV);
    if (m_rvCountText && claim == ClaimType::RV) {
        const auto& counts = Session::datas().GetUnlockableContentSaveDictionnary(m_content->unlockableContentType);
        // No save entry counts as zero: with a price of 3 the text reads VIDEO 0/3.
        const int* watched = counts.Find(m_content->index);
        m_rvCountText->text("VIDEO " + std::to_string(watched ? *watched : 0) + "/" + std::to_string(m_content->itemRVCountPrice));
    }
    SetAll(m_trophyCacheArray, !owned && claim == ClaimType::Tournament);
    SetAll(m_WeeklyCacheArray, !owned && claim == ClaimType::Weekly);
}

void SkinBtn::SetHighlighted(bool active)
{
    if (m_pushBtn) m_pushBtn->SetSelected(active);
}

void SkinBtn::SetEquipped(bool active)
{
    m_equipped = active;
    if (m_pushBtn) m_pushBtn->SetEquipped(active);
}

void SkinBtn::UnlockFxAndEquipNewItem()
{
    UpdateBtnStatus();
    setCanClickAction.Invoke(false);
    Nimbo::UI::PushButtonSkin* skin = m_pushBtn ? m_pushBtn->Skin() : nullptr;
    // With no unlock animation to play, no finish callback would come, so clicks are given back
    // here.
    if (!skin || !skin->hasUnlock() || !node()->activeInHierarchy()) {
        setCanClickAction.Invoke(true);
        return;
    }
    // Set before the launch so the finish can't be missed; it captures nothing, so it doesn't
    // depend on this button.
    skin->onUnlockAnimationFinishedAction = [] { setCanClickAction.Invoke(true); };
    m_pushBtn->LaunchUnlockAnimation();
}

} // namespace Nimbo::Scene::MainScene::UI
