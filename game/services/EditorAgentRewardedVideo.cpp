/*
 * Turns button presses, or destruction without a press, into a single event. The three paths share
 * m_answered, so whichever comes first silences the others.
 */
#include "game/services/EditorAgentRewardedVideo.h"

#include "engine/uikit/Selectable.h"
#include "engine/uikit/Text.h"

namespace AdsManagement {

void EditorAgentRewardedVideo::BindButtons(engine::ui::Button* skip, engine::ui::Button* close)
{
    if (skip) m_skipClick = skip->onClick.Subscribe([this] { OnClickSkip(); });
    if (close) m_closeClick = close->onClick.Subscribe([this] { OnClickClose(); });
}

void EditorAgentRewardedVideo::SetPlacement(const std::string& placement)
{
    m_placement = placement;
    if (m_placementLabel) m_placementLabel->text(placement);
}

void EditorAgentRewardedVideo::OnClickSkip()
{
    if (m_answered) return;
    // Set before the event, because its handler may destroy this screen and OnDestroy must then
    // stay quiet.
    m_answered = true;
    onSkip.Invoke();
}

void EditorAgentRewardedVideo::OnClickClose()
{
    if (m_answered) return;
    m_answered = true;
    onClose.Invoke();
}

void EditorAgentRewardedVideo::OnDestroy()
{
    if (m_answered) return;
    m_answered = true;
    onGone.Invoke();
}

} // namespace AdsManagement
