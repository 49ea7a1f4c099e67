/*
 * Fills one reusable gift popup and plays it in and out. The Init overloads write the texts and
 * pictures for their kind of gift and end in ShowType, which switches on the matching title and
 * icon container. The show and hide coroutines share m_tweenSequence, so each kills what the other
 * left running before it builds its own. MainPanel calls Init before it opens the popup, so the
 * show finds m_legendary already set when it picks the particles.
 */
#include "game/screens/ItemUnlockPopup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "engine/uikit/UiTweens.h"
#include "game/common/MathHelper.h"
#include "game/config/UnlockableContent.h"
#include "game/screens/LoginCalendarStrip.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

// The enum value is the index into both arrays: ITEM is 2, so slot 2 goes on and slots 0 and 1 go
// off. A change to the enum's numbers must be matched in the order of the node arrays.
void ItemUnlockPopup::ShowType(UnlockedItemType type, const char* closeTitle)
{
    m_unlockedItemType = type;
    // Cleared for each kind of gift, so the burst of an earlier legendary item is not played again
    // for money or a tool.
    m_legendary = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const bool shown = i == static_cast<std::size_t>(type);
        if (m_titleNodes[i]) m_titleNodes[i]->SetActive(shown);
        if (m_iconContainers[i]) m_iconContainers[i]->SetActive(shown);
    }
    if (m_closeButton) m_closeButton->TitleText(closeTitle);
    if (m_calendarStrip) m_calendarStrip->Hide();
}

void ItemUnlockPopup::Init(std::uint64_t _softEarn)
{
    if (m_descriptionText) m_descriptionText->text("The beginning of great wealth!");
    if (m_moneyText) m_moneyText->text("+" + MathHelper::ConvertToEngineeringNotation(_softEarn, 3, 3));
    // The popup is reused, so the name of an earlier item has to be wiped.
    if (m_contentNameText) m_contentNameText->text("");
    ShowType(UnlockedItemType::SOFT, "CLAIM");
}

// Builds the line from two tables indexed by enum value: rarity 1 with kind 0 gives "A rare skin
// for your turrets." A value outside a table falls back to "A new" or "item for your grid."; a
// negative one turns into a huge size_t and takes the same fallback.
std::string ItemUnlockPopup::GiftLine(const UnlockableContent& content)
{
    static constexpr const char* kRarity[] = {"A new", "A rare", "An epic", "A legendary"};
    static constexpr const char* kKind[] = {"skin for your turrets.", "style for your tiles.", "effect for your shots."};
    const auto rarity = static_cast<std::size_t>(content.rarity);
    const auto kind = static_cast<std::size_t>(content.unlockableContentType);
    return std::string(rarity < std::size(kRarity) ? kRarity[rarity] : kRarity[0]) + " " +
           (kind < std::size(kKind) ? kKind[kind] : "item for your grid.");
}

void ItemUnlockPopup::Init(const UnlockableContent& _unlockableContent, std::function<void()>)
{
    if (m_descriptionText) m_descriptionText->text(GiftLine(_unlockableContent));
    if (m_unlockableContentIcon) m_unlockableContentIcon->sprite(_unlockableContent.icon);
    if (m_contentNameText) m_contentNameText->text(_unlockableContent.displayName);
    ShowType(UnlockedItemType::UNLOCKABLECONTENT, "CLAIM");
    // Has to follow ShowType, which resets the flag to false.
    m_legendary = _unlockableContent.rarity == Rarity::Legendary;
}

void ItemUnlockPopup::Init(const std::string& description, const engine::ui::Sprite* sprite,
                           const engine::ui::Sprite* spriteOutline)
{
    if (m_descriptionText) m_descriptionText->text(description);
    if (m_toolIcon) m_toolIcon->sprite(sprite);
    if (m_toolOutlineIcon) m_toolOutlineIcon->sprite(spriteOutline);
    if (m_contentNameText) m_contentNameText->text("");
    ShowType(UnlockedItemType::ITEM, "GOT IT!");
}

void ItemUnlockPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    onItemUnlockPopupOpened.Invoke();
}

void ItemUnlockPopup::OnDisable()
{
    AClosablePopup::OnDisable();
    onItemUnlockPopupClosed.Invoke();
}

// The tweens write to the canvas group and the nodes, so they must not outlive the popup.
void ItemUnlockPopup::OnDestroy() { m_tweenSequence.Kill(); }

void ItemUnlockPopup::ResetToHiddenValue()
{
    if (m_canvasGroup) m_canvasGroup->alpha = 0.f;
}

engine::Routine ItemUnlockPopup::ShowPopupCR(float _delay, bool _instant)
{
    CanClick(false);
    // Set before the delay, so the popup already catches touches while it waits to appear.
    if (m_canvasGroup) m_canvasGroup->blocksRaycasts = true;
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    engine::ui::CanvasGroup* group = m_canvasGroup;
    if (group) group->alpha = 0.f;
    for (engine::Node* n : {m_toolNode, m_titleNode, m_closeButtonNode})
        if (n) n->SetLocalScale(glm::vec3(0.f));
    m_tweenSequence.Kill();
    m_tweenSequence = engine::tween::Sequence::Create();
    if (group)
        m_tweenSequence.Append(
            engine::ui::FadeTo(*group, 1.f, 0.2f)
                .SetEase(Ease::OutQuart));
    if (m_toolNode) m_tweenSequence.Join(engine::tween::ScaleTo(*m_toolNode, 1.f, m_showDuration).SetEase(Ease::OutBack));
    // The title and the tool grow together with the fade, the title ending 0.1 s earlier; the
    // clamp keeps its duration from going negative when m_showDuration is below 0.1. The close
    // button is appended, so it grows only after that group is done.
    if (m_titleNode)
        m_tweenSequence.Join(engine::tween::ScaleTo(*m_titleNode, 1.f, std::max(0.f, m_showDuration - 0.1f)).SetEase(Ease::OutBack));
    if (m_closeButtonNode) m_tweenSequence.Append(engine::tween::ScaleTo(*m_closeButtonNode, 1.f, 0.3f).SetEase(Ease::OutBack));
    m_tweenSequence.SetUpdate(UpdateMode::RealTime).SetTarget(this);
    // Falls back to the ordinary burst when the gift is not legendary or no legendary system is
    // set. Stopping first makes a burst that is still running start over.
    if (engine::ui::UIParticleSystem* ps = m_legendary && m_legendaryPS ? m_legendaryPS : m_celebrationPS) {
        ps->Stop(true);
        ps->Play();
    }
    // Completing jumps to full alpha and full scale. The timed wait covers m_showDuration but not
    // the close button's own 0.3 s, so OnShowFinished runs before the button has its full size.
    if (_instant) m_tweenSequence.Complete();
    else co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
}

engine::Routine ItemUnlockPopup::HidePopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (m_canvasGroup) m_canvasGroup->blocksRaycasts = false;
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    // A show that is still running would keep raising the alpha against the fade out. Only the
    // alpha is taken down here; the scales stay as they are until the next show sets them to zero.
    m_tweenSequence.Kill();
    engine::ui::CanvasGroup* group = m_canvasGroup;
    if (group) {
        if (_instant) group->alpha = 0.f;
        else
            m_tweenSequence = engine::tween::Sequence::Create().Append(
                engine::ui::FadeTo(*group, 0.f, m_hideDuration)
                    .SetEase(Ease::OutQuart));
        m_tweenSequence.SetUpdate(UpdateMode::RealTime).SetTarget(this);
    }
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

} // namespace Nimbo::Scene::MainScene::UI
