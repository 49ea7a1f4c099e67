/*
 * Copies the icon, outline and name of the equipped item of m_contentType into the assigned
 * widgets. OnEnable looks the item up afresh, and the subscription made in Awake replaces it when
 * an item of that type is equipped.
 */
#include "game/screens/UIUnlockableContentDisplayChanger.h"

#include "engine/core/Node.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/Cosmetics.h"
#include "game/save/GameDatas.h"

namespace Nimbo::UI {

void UIUnlockableContentDisplayChanger::Awake()
{
    m_equip = GameDatas::onEquipUnlockableContent.Subscribe([this](UnlockableContent* item) {
        if (item && item->unlockableContentType == m_contentType) m_content = item;
        ChangeDisplay();
    });
}

void UIUnlockableContentDisplayChanger::OnEnable()
{
    m_content = EquippedContent(m_contentType);
    ChangeDisplay();
}

void UIUnlockableContentDisplayChanger::ChangeDisplay()
{
    if (!m_content) return;
    for (engine::ui::Image* icon : m_iconArray)
        if (icon) icon->sprite(m_content->icon);
    for (engine::ui::Image* outline : m_iconOutlineArray) {
        if (!outline) continue;
        // An item without an outline hides the outline node; otherwise the outline of the item
        // shown before would stay around the new icon.
        outline->node()->SetActive(m_content->iconOutline != nullptr);
        if (m_content->iconOutline) outline->sprite(m_content->iconOutline);
    }
    for (engine::ui::Text* name : m_nameArray)
        if (name) name->text(m_content->displayName);
}

} // namespace Nimbo::UI
