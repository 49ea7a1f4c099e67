/*
 * Writes a banner's texts to whole groups of labels and plays its show and hide in two ways. The
 * animator variant fires triggers and, for an instant change, speeds the animator up while a
 * coroutine waits to restore it. The move variant hands both calls to SetVisible and keeps no
 * timing of its own.
 */
#include "game/ui/TitleBanner.h"

#include "engine/uikit/Text.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/TriggerAnimator.h"

namespace Nimbo {

namespace {
// The first label speaks for the group; an empty list or a null first entry gives an empty string.
std::string First(const std::vector<engine::ui::Text*>& v) { return v.empty() || !v.front() ? "" : v.front()->text(); }
void All(const std::vector<engine::ui::Text*>& v, const std::string& s)
{
    for (engine::ui::Text* t : v)
        if (t) t->text(s);
}
} // namespace

std::string ATitleBanner::TitleTxt() const { return First(m_titleTmps); }
void ATitleBanner::TitleTxt(const std::string& value) { All(m_titleTmps, value); }
std::string ATitleBanner::LevelTxt() const { return First(m_levelTmps); }
void ATitleBanner::LevelTxt(const std::string& value) { All(m_levelTmps, value); }

void AnimatorTitleBanner::ResetToHiddenAnimation()
{
    // The stopped coroutine can no longer restore the speed, so it is set back to 1 below.
    StopCoroutine(m_instant);
    if (!m_animator) return;
    m_animator->speed = 1.f;
    m_animator->SetTrigger("Reset");
}

void AnimatorTitleBanner::PlayInstant()
{
    // An earlier run left alive would reset the speed in the middle of this one.
    StopCoroutine(m_instant);
    if (node()->activeInHierarchy()) m_instant = StartCoroutine(InstantCR());
}

engine::Routine AnimatorTitleBanner::InstantCR()
{
    if (m_animator) m_animator->speed = 100.f;
    // At speed 100, 0.3 seconds covers 30 seconds of animation.
    co_await engine::WaitForSeconds(0.3f);
    if (m_animator) m_animator->speed = 1.f;
}

void AnimatorTitleBanner::PlayShowAnimation(bool _instant)
{
    if (_instant) PlayInstant();
    if (m_animator) m_animator->SetTrigger("Show");
}

void AnimatorTitleBanner::PlayHideAnimation(bool _instant)
{
    if (_instant) PlayInstant();
    if (m_animator) m_animator->SetTrigger("Hide");
}

void MoveTitleBanner::ResetToHiddenAnimation()
{
    if (m_move) m_move->SetVisible(false, true);
}

void MoveTitleBanner::PlayShowAnimation(bool _instant)
{
    if (m_move) m_move->SetVisible(true, _instant);
}

void MoveTitleBanner::PlayHideAnimation(bool _instant)
{
    if (m_move) m_move->SetVisible(false, _instant);
}

} // namespace Nimbo
