/*
 * Switches the icon sprite and the button title together from one flag, skipping whichever widget
 * is not assigned.
 */
#include "game/screens/UISettingsButton.h"

#include "engine/uikit/Image.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

void UISettingsButton::SetState(bool enabled)
{
    if (m_IconImg) m_IconImg->sprite(enabled ? m_enabledImage : m_disableImage);
    if (m_button) m_button->TitleText(enabled ? m_enableTooltip : m_disableTooltip);
}

} // namespace Nimbo::Scene::MainScene::UI
