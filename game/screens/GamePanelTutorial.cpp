// The HUD's four first-time steps: buy, merge with the hand, tap, powers.
// Each is a one-task sequence saved as complete once done, so it never runs
// again; a step whose record is already saved is not started.

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gfx/Camera.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/screens/GamePanel.h"
#include "game/tasks/NimboTask.h"
#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskSettingsExtensions.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Scene::MainScene::UI {

using Tasking::NimboTask;
using Tasking::TaskExtensions;
using Tasking::TaskSettingsExtensions;

namespace {
// Shared by the buy, tap and power steps so that their veils match; the merge step sets no modal
// at all.
constexpr float kModalAlpha = 0.7f;

// Null while there is no flow or the flow has no level; SetMapInteraction relies on that to do
// nothing.
Level* CurrentLevel()
{
    GameFlow* gm = GameFlow::Current();
    return gm ? gm->level() : nullptr;
}

// Looks the level up at each call, so a completion or cancel callback writes to whichever level is
// current by then.
void SetMapInteraction(bool allowed)
{
    if (Level* level = CurrentLevel()) level->canInteractWithMap = allowed;
}

// The captions pulse gently: at their faintest they still read on their plate.
Tasking::BottomTextParameter Caption(float height)
{
    // Works on a copy of the Blink preset: fields not set below keep the preset's values, and the
    // preset itself is untouched.
    Tasking::BottomTextParameter p = Tasking::BottomTextParameter::Blink;
    p.height = height;
    p.fontSize = 56.f;
    p.alphaMin = 0.75f;
    p.duration = 0.6f;
    return p;
}

// A caption's height (canvas units from the bottom) just above what the
// step points at, so the lifted buttons never cut into it.
float CaptionAbove(const std::vector<engine::Node*>& nodes, float fallback)
{
    constexpr float kGap = 150.f; // half a two-line caption and its plate, and a margin
    // Negative means that no node has been measured yet, which the return turns into the fallback.
    float top = -1.f;
    for (engine::Node* n : nodes) {
        // A hidden node still has a rect, which would lift the caption over something the player
        // can't see.
        if (!n || !n->activeInHierarchy()) continue;
        const auto* canvas = n->GetComponentInParent<engine::ui::Canvas>();
        const auto* root = canvas ? canvas->rootCanvas() : nullptr;
        // Rects are divided by the root canvas scale to get canvas units: a top edge at 600 with a
        // scale of 2 counts as 300, and the caption then sits at 450. A missing canvas or a zero
        // scale counts as 1, so the division stays valid.
        const float scale = root && root->scaleFactor() > 0.f ? root->scaleFactor() : 1.f;
        const engine::ui::Rect r = engine::ui::Rt(n)->worldRect();
        top = std::max(top, (r.y + r.height) / scale);
    }
    return top < 0.f ? fallback : top + kGap;
}

// A one-task sequence under a description, completed for good at its end.
template <class T>
std::shared_ptr<Tasking::Sequence> OneStep(const std::shared_ptr<T>& task, const char* description)
{
    // The description is also the step's key: each Start method gives the same constant to
    // IsTaskSaved and to this function. If the two differed, a finished step would not be
    // recognised and would run again.
    auto seq = NimboTask::Sequence();
    TaskSettingsExtensions::Step(seq, task);
    TaskSettingsExtensions::SetDescriptionID(seq, description);
    TaskSettingsExtensions::SetCompletePermanent(seq);
    return seq;
}
} // namespace

void GamePanel::Run(const std::shared_ptr<Tasking::Sequence>& step)
{
    // Drops the steps that have ended, so the list doesn't grow and holds only what
    // CancelRunningSteps may still have to stop.
    std::erase_if(m_runningSteps, [](const auto& s) { return s->isCompleted || s->isCanceled; });
    m_runningSteps.push_back(TaskExtensions::Start(step));
}

void GamePanel::CancelRunningSteps()
{
    // Only steps still running are canceled; for the merge and power steps the cancel handler
    // gives the map back. A cancel handler must not call Run, which would change m_runningSteps
    // while this loop walks it.
    for (const auto& step : m_runningSteps)
        if (!step->isCompleted && !step->isCanceled) TaskExtensions::Cancel(step);
    m_runningSteps.clear();
}

// Matches n exactly, so a jump from 4 to 6 does not start the tap step here. The buy step is not
// started from this method.
void GamePanel::StartStepsFor(int n)
{
    if (n == 2) StartMergeStepFTUE();
    else if (n == 5) StartTapStepFTUE();
    else if (n == 10) StartPowerStepFTUE();
}

void GamePanel::StartBuyStepFTUE()
{
    if (IsTaskSaved(kBuyStep) || !m_needNewTurretButton) return;
    // The button itself is the action the task waits for, so the same object is lifted above the
    // veil, measured for the caption and used to complete the step.
    auto task = NimboTask::CreateTask(static_cast<Tasking::ITaskableAction&>(*m_needNewTurretButton));
    TaskSettingsExtensions::SetModal(task, true, true, kModalAlpha);
    TaskSettingsExtensions::SetHighlightedUIContent(task, true, {m_needNewTurretButton->node()});
    TaskSettingsExtensions::SetBottomText(task, "BUY YOUR FIRST TURRET", true,
                                          Caption(CaptionAbove({m_needNewTurretButton->node()}, 420.f)));
    Run(OneStep(task, kBuyStep));
}

void GamePanel::StartMergeStepFTUE()
{
    if (IsTaskSaved(kMergeStep)) return;
    GameFlow* gm = GameFlow::Current();
    MergeArea* area = gm ? gm->mergeArea : nullptr;
    // With no flow or no merge area the list is empty, and the size check below covers that case
    // too.
    const std::vector<MergeObject*> objects = area ? area->GetAllCurrentMergeObjects() : std::vector<MergeObject*>{};
    engine::gfx::Camera* camera = engine::gfx::Camera::main();
    // Leaves before the map is locked: a step that can't be shown must not take the map away,
    // since no sequence would exist to give it back. Nothing is recorded either, so a later call
    // can try again.
    if (objects.size() < 2 || !camera) return;
    const float scale = UIManager() && UIManager()->canvas() ? UIManager()->canvas()->scaleFactor() : 1.f;
    // Turns a world position into canvas units, as the hand is drawn on the canvas: a screen x of
    // 540 at a scale of 0.5 becomes 1080. Both ends of the drag are worked out once, when the step
    // starts.
    auto screen = [&](MergeObject* mo) { return glm::vec2(camera->WorldToScreenPoint(mo->node()->position())) / scale; };
    SetMapInteraction(false);
    // The task is tied to the shared merge event and not to the two objects the hand points at, so
    // merging another pair completes it as well.
    auto task = NimboTask::CreateTask(MergeTile::onMergeSuccess);
    TaskSettingsExtensions::SetHandDrag(task, screen(objects[0]), screen(objects[1]), true);
    TaskSettingsExtensions::SetBottomText(task, "DRAG A TURRET ONTO ITS TWIN", true, Caption(1250.f));
    auto seq = OneStep(task, kMergeStep);
    // Both endings need a handler: with only the completion one, a canceled step would leave the
    // map locked.
    TaskSettingsExtensions::OnComplete(seq, [] { SetMapInteraction(true); });
    TaskSettingsExtensions::OnCancel(seq, [] { SetMapInteraction(true); });
    Run(seq);
}

void GamePanel::StartTapStepFTUE()
{
    if (IsTaskSaved(kTapStep)) return;
    // Cleared before the task exists, because a value left true by an earlier run would satisfy
    // the condition at once.
    m_hasValidatedTapStep = false;
    // The step ends when this condition turns true, and it is TapStepCR that makes it so after
    // four seconds. The taps themselves are not counted.
    auto task = NimboTask::CreateTask([this] { return m_hasValidatedTapStep; });
    TaskSettingsExtensions::SetModal(task, true, true, kModalAlpha);
    TaskSettingsExtensions::SetBottomText(task, "TAP ANYWHERE TO SHOOT FASTER", true, Caption(1250.f));
    auto seq = OneStep(task, kTapStep);
    // Shows the right-hand container once the step is done. The weak reference gives null if the
    // panel is gone by then, and the callback does nothing.
    TaskSettingsExtensions::OnComplete(seq, [self = engine::Weak<GamePanel>(this)] {
        if (GamePanel* panel = self.get(); panel && panel->m_rightContainerMoveAndFade)
            panel->m_rightContainerMoveAndFade->SetVisible(true);
    });
    Run(seq);
    StartCoroutine(TapStepCR());
}

engine::Routine GamePanel::TapStepCR()
{
    co_await engine::WaitForSecondsRealtime(4.f);
    m_hasValidatedTapStep = true;
}

void GamePanel::StartPowerStepFTUE()
{
    if (IsTaskSaved(kPowerStep) || !m_meteoriteButton) return;
    // Shown before the caption is placed: CaptionAbove skips nodes that are not active in the
    // hierarchy, so measuring first could give the fallback of 700 instead of the real height.
    if (m_powerContainer) m_powerContainer->SetActive(true);
    SetMapInteraction(false);
    // Only the meteorite button's action completes the step, although the locked buttons are
    // lifted along with it.
    auto task = NimboTask::CreateTask(static_cast<Tasking::ITaskableAction&>(*m_meteoriteButton));
    TaskSettingsExtensions::SetModal(task, true, true, kModalAlpha);
    // The same list serves for the highlight and for the caption, which therefore clears the
    // tallest of the lifted buttons.
    std::vector<engine::Node*> highlighted{m_meteoriteButton->node()};
    for (engine::Node* lock : m_lockedButtonNodes)
        if (lock) highlighted.push_back(lock);
    TaskSettingsExtensions::SetHighlightedUIContent(task, true, highlighted);
    TaskSettingsExtensions::SetBottomText(task, "USE AND UNLOCK NEW POWERS", true, Caption(CaptionAbove(highlighted, 700.f)));
    auto seq = OneStep(task, kPowerStep);
    TaskSettingsExtensions::OnComplete(seq, [] { SetMapInteraction(true); });
    TaskSettingsExtensions::OnCancel(seq, [] { SetMapInteraction(true); });
    Run(seq);
}

} // namespace Nimbo::Scene::MainScene::UI
