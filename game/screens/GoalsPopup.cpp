/*
 * Draws the two goal pages from the goal book and sends claims and rerolls to the goal tracker.
 * Presses go to the tracker first and then to Refresh, which redraws both pages whichever one is
 * visible. Update calls Refresh as well when the tracker's revision or the UTC minute differs from
 * the one last drawn, so changes made elsewhere and the countdown also show up. The rows must be
 * in place before Awake, which subscribes to their buttons.
 */
#include "game/screens/GoalsPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/common/MathHelper.h"
#include "game/gameplay/GoalTracker.h"
#include "game/save/GameDatas.h"
#include "game/session/Session.h"
#include "game/ui/PushButton.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/ui/UiArt.h"

namespace Nimbo::Scene::MainScene::UI {
namespace {

using Goals::Achievement;

std::string Money(std::uint64_t v) { return "+" + MathHelper::ConvertToEngineeringNotation(v, 3, 3); }

std::string OutOf(std::uint64_t made, std::uint64_t target)
{
    // The count goes on growing after the target is met, so it is capped: 130 made of 100 reads as
    // 100 out of 100.
    return MathHelper::ConvertToEngineeringNotation(std::min(made, target), 3, 3) + " / " +
        MathHelper::ConvertToEngineeringNotation(target, 3, 3);
}

void Fill(GoalsPopup::Row& row, double fraction)
{
    if (!row.bar) return;
    const float f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    // An empty bar is hidden instead of being drawn at zero width. Otherwise the width is the full
    // width times the fraction: 400 at 0.25 gives 100, and the height is kept.
    row.bar->node()->SetActive(f > 0.f);
    row.bar->sizeDelta({row.barWidth * f, row.bar->sizeDelta().y});
}

void Claimable(GoalsPopup::Row& row, bool claimable)
{
    if (row.claim && row.claim->node()->activeSelf() != claimable) row.claim->node()->SetActive(claimable);
}

// The step a tier row shows: the first not claimed, or none when all are.
const Achievement* ShownStep(const Goals::GoalBook& book, const Goals::Tier& tier)
{
    const auto& all = Goals::Achievements();
    // A step that is done but not claimed holds the row, so the next one appears only after the
    // claim.
    for (int i = tier.first; i < tier.first + tier.count; ++i)
        if (!book.IsClaimed(all[static_cast<std::size_t>(i)])) return &all[static_cast<std::size_t>(i)];
    return nullptr;
}

} // namespace

void GoalsPopup::Awake()
{
    AClosablePopup::Awake();
    if (m_achievementsTab) m_clicks.push_back(m_achievementsTab->Subscribe([this] { ShowMissions(false); }));
    if (m_missionsTab) m_clicks.push_back(m_missionsTab->Subscribe([this] { ShowMissions(true); }));
    // The handlers capture the row's index by value, since the loop variable is gone when a press
    // comes. The index doubles as the tier's place in the catalogue, so the rows must keep that
    // order.
    for (std::size_t i = 0; i < m_tierRows.size(); ++i)
        if (m_tierRows[i].claim) m_clicks.push_back(m_tierRows[i].claim->Subscribe([this, i] { ClaimTier(i); }));
    for (std::size_t i = 0; i < m_missionRows.size(); ++i)
        if (m_missionRows[i].claim)
            m_clicks.push_back(m_missionRows[i].claim->Subscribe([this, i] {
                // The tracker decides on the claim by slot index; the refresh follows in either
                // case, so the row shows the resulting state.
                if (GoalTracker* tracker = GoalTracker::Instance()) tracker->ClaimMission(i);
                Refresh();
            }));
    if (m_rerollButton)
        m_clicks.push_back(m_rerollButton->Subscribe([this] {
            if (GoalTracker* tracker = GoalTracker::Instance()) tracker->RerollMissions();
            Refresh();
        }));
}

// Opens on the missions only when they alone have something to claim.
void GoalsPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    bool missions = false;
    if (Session::isInitialized()) {
        const Goals::GoalBook book = GoalTracker::Book();
        bool achievement = false;
        // An achievement waiting for its claim takes precedence: if both kinds are claimable, the
        // popup opens on the achievements.
        for (const Achievement& a : Goals::Achievements()) achievement |= book.IsDone(a) && !book.IsClaimed(a);
        for (const DailyMission& m : Session::datas().savedDatas().goals.missions) missions |= !m.claimed && book.IsDone(m);
        missions &= !achievement;
    }
    ShowMissions(missions);
}

void GoalsPopup::Update()
{
    const GoalTracker* tracker = GoalTracker::Instance();
    const std::uint32_t minute = GoalTracker::UtcNow() / 60;
    // The minute check keeps the countdown moving when no goal changes, and redraws at most once a
    // minute for it.
    if ((tracker && tracker->revision() != m_shownRevision) || minute != m_shownMinute) Refresh();
}

void GoalsPopup::ShowMissions(bool missions)
{
    m_showingMissions = missions;
    if (m_achievementsPage) m_achievementsPage->SetActive(!missions);
    if (m_missionsPage) m_missionsPage->SetActive(missions);
    // The tab of the page shown stands out; the other is greyed but can be pressed.
    const auto look = [](Nimbo::UI::PushButton* tab, bool shown) {
        // The cast gives null for a missing tab and for a plain button alike, and both are left as
        // they are.
        if (auto* skinned = dynamic_cast<Nimbo::UI::SkinnedPushButton*>(tab))
            skinned->ColorPreset(Nimbo::UI::UiArt::ColorPreset(shown ? "Blue" : "BlackVeil"));
    };
    look(m_achievementsTab, !missions);
    look(m_missionsTab, missions);
    Refresh();
}

void GoalsPopup::Refresh()
{
    // Leaves before the shown revision and minute are stored, so Update can try again until the
    // session is ready.
    if (!Session::isInitialized()) return;
    if (const GoalTracker* tracker = GoalTracker::Instance()) m_shownRevision = tracker->revision();
    m_shownMinute = GoalTracker::UtcNow() / 60;
    RefreshTiers();
    RefreshMissions();
}

void GoalsPopup::RefreshTiers()
{
    const Goals::GoalBook book = GoalTracker::Book();
    const auto tiers = Goals::Tiers();
    int done = 0;
    for (const Achievement& a : Goals::Achievements()) done += book.IsDone(a) ? 1 : 0;
    if (m_summary)
        m_summary->text(std::to_string(done) + " / " + std::to_string(Goals::Achievements().size()) + " DONE");
    // Stops at the shorter of the two lists, so spare rows or extra tiers are not indexed out of
    // range.
    for (std::size_t i = 0; i < m_tierRows.size() && i < tiers.size(); ++i) {
        Row& row = m_tierRows[i];
        const Goals::Tier& tier = tiers[i];
        const Achievement* step = ShownStep(book, tier);
        // With every step claimed there is no target to divide by, so the row gets a full bar and
        // no button, and the rest is skipped.
        if (!step) {
            if (row.title) row.title->text(std::string(tier.name) + "  - ALL CLAIMED");
            if (row.detail) row.detail->text("");
            Fill(row, 1.0);
            Claimable(row, false);
            continue;
        }
        const std::uint64_t count = book.Count(tier.stat);
        if (row.title)
            row.title->text(std::string(tier.name) + " " + std::to_string(step->step + 1) + "/" + std::to_string(tier.count) +
                            ": " + step->title);
        const bool claimable = book.IsDone(*step);
        // A done step shows the money to collect; an unfinished one shows its progress.
        if (row.detail)
            row.detail->text(claimable ? Money(GoalTracker::RewardFor(step->rewardMinutes, step->step))
                                       : OutOf(count, step->target));
        Fill(row, static_cast<double>(count) / static_cast<double>(step->target));
        Claimable(row, claimable);
    }
}

void GoalsPopup::RefreshMissions()
{
    const Goals::GoalBook book = GoalTracker::Book();
    const auto& missions = Session::datas().savedDatas().goals.missions;
    // The reward does not depend on the mission, so it is computed once for all rows.
    const std::uint64_t reward = GoalTracker::RewardFor(Goals::kMissionRewardMinutes, 2);
    for (std::size_t i = 0; i < m_missionRows.size(); ++i) {
        Row& row = m_missionRows[i];
        const DailyMission* m = i < missions.size() ? &missions[i] : nullptr;
        const Goals::MissionKind* kind = m ? Goals::FindMissionKind(m->kind) : nullptr;
        // A slot without a mission, or with a kind the catalogue doesn't know, hides its whole
        // row; the fields below need a kind.
        row.node->SetActive(kind != nullptr);
        if (!kind) continue;
        const std::uint64_t made = book.Progress(*m);
        if (row.title) row.title->text(Goals::MissionTitle(*kind, m->target));
        if (row.detail)
            row.detail->text(m->claimed ? std::string("CLAIMED")
                                        : OutOf(made, m->target) + "   " +
                                              Money(reward));
        // The bar says what the figure beside it says.
        Fill(row, m->target > 0 ? static_cast<double>(made) / static_cast<double>(m->target) : 1.0);
        Claimable(row, !m->claimed && book.IsDone(*m));
    }
    if (m_rerollButton) m_rerollButton->node()->SetActive(book.CanReroll());
    if (m_nextSetText) {
        // The remainder of the UTC day, never 0: at midnight exactly it is a full day. With 5400
        // seconds left, 5400 / 3600 gives 1 and 5400 % 3600 / 60 gives 30, shown as "1H 30M".
        const std::uint32_t left = Goals::GoalBook::kSecondsPerDay - GoalTracker::UtcNow() % Goals::GoalBook::kSecondsPerDay;
        m_nextSetText->text("NEW MISSIONS IN " + std::to_string(left / 3600) + "H " + std::to_string(left % 3600 / 60) + "M");
    }
}

void GoalsPopup::ClaimTier(std::size_t tier)
{
    const auto tiers = Goals::Tiers();
    GoalTracker* tracker = GoalTracker::Instance();
    if (tier >= tiers.size() || !tracker) return;
    // The step is looked up again from the current book instead of being remembered from the last
    // draw, so a second press can't claim the same step from an outdated row.
    if (const Achievement* step = ShownStep(GoalTracker::Book(), tiers[tier])) tracker->ClaimAchievement(*step);
    Refresh();
}

} // namespace Nimbo::Scene::MainScene::UI
