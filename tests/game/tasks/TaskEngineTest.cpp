/*
 * Tests the task engine from outside: tasks are built and configured through NimboTask and TS, run
 * through TE, and observed through their flags, the manager's task list and a log of callbacks.
 * Comparing the whole log checks order as well as callbacks that must not run. Tasks end either
 * through an event, which a test fires with Invoke, or through a condition checked as frames pass,
 * so tests call Step or StepSeconds to let the manager work. The fixture's datas object plays the
 * part of the save, where -1 marks a task completed for good.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Paths.h"
#include "TaskFixture.h"

namespace taskstest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class TasksEngine : public TaskFixture {};

// The tutorial shape: a described sequence of action steps, each marking its
// start as the sequence's milestone, completed for good at its end.
struct Tutorial {
    // Kept here together with the steps so that a test can look at their state after they have
    // finished.
    std::shared_ptr<Nimbo::Tasking::Sequence> seq = NimboTask::Sequence();
    std::array<std::shared_ptr<Nimbo::Tasking::Step>, 3> steps;
    // The callbacks hold the log by reference, and the steps listen to the caller's events, so
    // both have to outlive the tutorial's tasks. Several tutorials may be built on the same
    // events.
    Tutorial(std::array<TaskableAction, 3>& events, std::vector<std::string>& log)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i] = NimboTask::CreateTask(events[i]);
            TS::OnStart(steps[i], [&log, i] { log.push_back("step" + std::to_string(i)); });
            // When step i starts, i is saved under the sequence's description. The description is
            // set further down, so it has to be looked up when the step starts and not here.
            TS::SetMilestone(steps[i], seq);
            TS::Step(seq, steps[i]);
        }
        TS::SetCompletePermanent(TS::SetDescriptionID(seq, "MERGE STEP FTUE"));
        TS::OnStart(seq, [&log] { log.push_back("start"); });
        TS::OnComplete(seq, [&log] { log.push_back("complete"); });
        TS::OnAlreadyCompleted(seq, [&log] { log.push_back("already"); });
    }
};

TEST_F(TasksEngine, TutorialResumesAtSavedStepAfterRestartAndNeverReturnsOnceDone)
{
    char pattern[] = "/tmp/shardfall-tasks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    // Redirected before the first load, so the test neither reads nor overwrites other saves.
    engine::Paths::SetDataDir(dir);
    datas.LoadDatas();
    datas.Initialize();

    std::array<TaskableAction, 3> events;
    {
        Tutorial first(events, log);
        TE::Start(first.seq);
        // The sequence announces its own start before its first member's.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "step0"}));
        events[0].Invoke();
        Step();
        EXPECT_TRUE(first.steps[1]->isHandled);
        ASSERT_NE(Saved("MERGE STEP FTUE"), nullptr);
        // Step 1 has started but not finished, so the save names the step to resume, not the
        // number of steps done.
        EXPECT_EQ(*Saved("MERGE STEP FTUE"), 1);
    }
    datas.SaveDatas();

    // A new process: a fresh scene and a save read back from disk.
    DestroyManager();
    Nimbo::GameDatas reloaded;
    reloaded.LoadDatas();
    // The new data is connected before the manager is created, so the resumed sequence reads its
    // milestone from the file that was written and not from the old object.
    ConnectHost(reloaded);
    CreateManager();
    log.clear();
    {
        Tutorial second(events, log);
        TE::Start(second.seq);
        // A resumed sequence still reports its start, then goes straight to step 1 without running
        // step 0's callback.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "step1"}));
        events[0].Invoke();
        Step();
        EXPECT_EQ(second.seq->currentStepCount, 1) << "the first step's event no longer counts";
        events[1].Invoke();
        Step();
        events[2].Invoke();
        // Checked without another Step: the last member's event completes the sequence inside the
        // call.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "step1", "step2", "complete"}));
        EXPECT_FALSE(Running(second.seq));
    }
    // Completion has replaced the saved step number with the mark for done.
    EXPECT_EQ(reloaded.OnMilestoneRead("MERGE STEP FTUE"), -1);

    log.clear();
    Tutorial third(events, log);
    TE::Start(third.seq);
    Step(3);
    // Neither the start nor the complete callback runs for a tutorial that was finished before.
    EXPECT_EQ(log, (std::vector<std::string>{"already"}));
    EXPECT_FALSE(Running(third.seq));
    EXPECT_FALSE(third.steps[0]->isHandled);

    engine::Paths::ResetDataDir();
    std::filesystem::remove_all(dir);
}

TEST_F(TasksEngine, ClearedMilestoneStartsFromTheBeginning)
{
    std::array<TaskableAction, 3> events;
    Tutorial tutorial(events, log);
    // Set after the tutorial was built, which works because the saved step is read when the
    // sequence starts.
    datas.OnMilestoneSet("MERGE STEP FTUE", 2);
    TE::ClearMilestone(tutorial.seq);
    // The entry has to disappear, not just fall back to 0.
    EXPECT_FALSE(datas.savedDatas().taskSavesDictionary.ContainsKey("MERGE STEP FTUE"));
    TE::Start(tutorial.seq);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step0"}));
}

TEST_F(TasksEngine, SavedStepOutsideTheSequenceCountsAsAlreadyCompleted)
{
    // A save can hold any number; none may start a member that does not exist.
    for (int saved : {-1, 3, 4, 1000}) {
        // The sequence has steps 0 to 2, so 3 is the first number past the end, while -1 is the
        // regular mark for done. Fresh events in each round keep earlier tutorials out of the way.
        std::array<TaskableAction, 3> events;
        log.clear();
        Tutorial tutorial(events, log);
        datas.OnMilestoneSet("MERGE STEP FTUE", saved);
        TE::Start(tutorial.seq);
        EXPECT_EQ(log, (std::vector<std::string>{"already"})) << "saved " << saved;
        EXPECT_FALSE(Running(tutorial.seq));
    }
}

TEST_F(TasksEngine, SkippedStepCompletesAtOnceAndItsSequenceMovesOn)
{
    auto seq = NimboTask::Sequence();
    // The condition never comes true, so any completion of this task must come from the skip.
    auto skipped = NimboTask::CreateTask([] { return false; });
    TS::SetSkip(skipped, [] { return true; });
    TS::OnStart(skipped, [this] { log.push_back("skipped started"); });
    TS::OnComplete(skipped, [this] { log.push_back("skipped completed"); });
    int stepStarts = 0;
    skipped->onStepStartInternal += [&stepStarts] { ++stepStarts; };
    TaskableAction next;
    auto second = NimboTask::CreateTask(next);
    TS::OnStart(second, [this] { log.push_back("second"); });
    // TS::Step returns the sequence, so the inner call adds its member first.
    TS::Step(TS::Step(seq, skipped), second);
    TS::OnComplete(seq, [this] { log.push_back("sequence completed"); });

    TE::Start(seq);
    EXPECT_TRUE(skipped->isCompleted);
    EXPECT_FALSE(skipped->isHandled);
    EXPECT_EQ(stepStarts, 0) << "a skipped step shows no directive";
    EXPECT_FALSE(Running(skipped));
    Step();
    // The skipped task's start and complete callbacks are both absent, although it counts as
    // completed.
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(second->isHandled);
    next.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "sequence completed"}));
}

// A member that gives up starting is passed over: the sequence goes on, ends,
// and frees its description for a later start.
TEST_F(TasksEngine, SequencePassesOverAMemberThatGivesUpStarting)
{
    struct Case {
        const char* name;
        bool duplicate; // else completed for good before
        // Zero-based position of the member that will not start.
        size_t at;
    };
    const Case cases[] = {
        {"done for good, in the middle", false, 1},
        {"done for good, last", false, 2},
        {"duplicate description, in the middle", true, 1},
        {"duplicate description, last", true, 2},
    };
    datas.OnTaskCompletedPermanent("DONE BEFORE");
    // Never finishes by itself, so its description stays taken through all the cases.
    auto busy = TS::SetDescriptionID(NimboTask::CreateTask([] { return false; }), "BUSY");
    TE::Start(busy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::array<TaskableAction, 3> events;
        auto seq = TS::SetDescriptionID(NimboTask::Sequence(), "PASS OVER");
        for (size_t i = 0; i < events.size(); ++i) {
            auto member = NimboTask::CreateTask(events[i]);
            // Either description stops the member from starting: one belongs to a running task,
            // the other is saved as done for good.
            if (i == c.at) TS::SetDescriptionID(member, c.duplicate ? "BUSY" : "DONE BEFORE");
            TS::OnStart(member, [this, i] { log.push_back("member" + std::to_string(i)); });
            TS::Step(seq, member);
        }
        TS::OnComplete(seq, [this] { log.push_back("complete"); });
        TE::Start(seq);
        for (size_t i = 0; i < events.size(); ++i) {
            // Gives the sequence a frame to move on to the next member, or past the one that
            // cannot start, before an event is fired.
            Step();
            if (i != c.at) events[i].Invoke();
        }
        // When the passed-over member is the last, no event follows it, so the sequence needs this
        // extra frame to end.
        Step();
        std::vector<std::string> expected;
        for (size_t i = 0; i < events.size(); ++i)
            if (i != c.at) expected.push_back("member" + std::to_string(i));
        expected.push_back("complete");
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(seq->isCompleted);
        EXPECT_FALSE(Running(seq));
        EXPECT_FALSE(manager->ContainsDescriptionID("PASS OVER"));

        // A description that was left registered would make this start do nothing.
        auto again = TS::SetDescriptionID(NimboTask::CreateTask([] { return false; }), "PASS OVER");
        TE::Start(again);
        EXPECT_TRUE(Running(again)) << "the description is free again";
        // Frees the description again, because the next case gives it to its own sequence.
        TE::Cancel(again);
    }
    // The duplicates had no effect on the task that owned the description.
    EXPECT_TRUE(Running(busy));
}

// Starting a task object that already runs leaves the live task as it is:
// no second start, no restart of its steps, no owner moving on without it.
TEST_F(TasksEngine, SecondStartOfARunningTaskLeavesItAlone)
{
    struct Case {
        const char* name;
        bool restartMember; // else the sequence itself
        bool described;
    };
    // The cases vary what is started twice and whether it has a description. Without one, the
    // engine cannot recognise the task by its ID and has to recognise the object itself.
    const Case cases[] = {
        {"live member, described", true, true},
        {"live member, no description", true, false},
        {"sequence, no description", false, false},
        {"sequence, described", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::array<TaskableAction, 2> events;
        auto seq = NimboTask::Sequence();
        if (c.described && !c.restartMember) TS::SetDescriptionID(seq, "RESTARTED");
        std::array<std::shared_ptr<Nimbo::Tasking::Step>, 2> members;
        for (size_t i = 0; i < members.size(); ++i) {
            members[i] = NimboTask::CreateTask(events[i]);
            TS::OnStart(members[i], [this, i] { log.push_back("member" + std::to_string(i)); });
            TS::Step(seq, members[i]);
        }
        if (c.described && c.restartMember) TS::SetDescriptionID(members[0], "RESTARTED");
        TS::OnStart(seq, [this] { log.push_back("sequence"); });
        TS::OnComplete(seq, [this] { log.push_back("complete"); });
        TE::Start(seq);
        Step();
        if (c.restartMember) TE::Start(members[0]);
        else TE::Start(seq);
        // Leaves time for a wrongly repeated start to show in the log.
        Step(2);
        EXPECT_EQ(log, (std::vector<std::string>{"sequence", "member0"}));
        EXPECT_TRUE(members[0]->isHandled) << "the first member is still live";

        events[0].Invoke();
        Step(2);
        events[1].Invoke();
        EXPECT_EQ(log, (std::vector<std::string>{"sequence", "member0", "member1", "complete"}));
        // A leftover entry here would mean that the second start registered the task again.
        EXPECT_TRUE(manager->totalTaskList.empty());
    }

    // A group waits for a member that was already running when it started,
    // live or still waiting its delay.
    for (const float delay : {0.f, 0.5f}) {
        SCOPED_TRACE(delay);
        TaskableAction first, second;
        // The last argument is false, so the delay runs on game time. With a delay of 0.5 the task
        // is still waiting when the group starts.
        auto running = TS::SetDelay(NimboTask::CreateTask(first), delay, false);
        TE::Start(running);
        auto group = NimboTask::Group();
        TS::Add(TS::Add(group, running), NimboTask::CreateTask(second));
        TE::Start(group);
        // Goes 0.1 seconds past the delay, so the task is live in both rounds.
        StepSeconds(delay + 0.1f);
        ASSERT_TRUE(running->isHandled);
        second.Invoke();
        Step();
        // The other member is done, so the group is held open just by the task that had been
        // started before it.
        EXPECT_FALSE(group->isCompleted);
        first.Invoke();
        Step();
        EXPECT_TRUE(group->isCompleted);
        EXPECT_TRUE(manager->totalTaskList.empty());
    }
}

// Nothing can run on an inactive manager: the start is refused with an
// error, and the same task starts normally once the manager is back.
TEST_F(TasksEngine, StartOnAnInactiveManagerIsRefusedAndCanBeRetried)
{
    TaskableAction event;
    auto step = NimboTask::CreateTask(event);
    TS::OnStart(step, [this] { log.push_back("start"); });
    managerNode->SetActive(false);
    {
        LogCapture capture;
        TE::Start(step);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "A task was started while the TaskManager is inactive"));
    }
    managerNode->SetActive(true);
    // The frames after reactivation show that the refused start was dropped and not queued for
    // later.
    Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Running(step));

    TE::Start(step);
    // The start callback runs inside Start, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(Running(step));
    event.Invoke();
    EXPECT_TRUE(step->isCompleted);
}

TEST_F(TasksEngine, SecondStartWithARunningDescriptionDoesNothing)
{
    auto first = TS::SetDescriptionID(NimboTask::CreateTask([] { return false; }), "BUY STEP FTUE");
    auto second = TS::SetDescriptionID(NimboTask::CreateTask([] { return false; }), "BUY STEP FTUE");
    TS::OnStart(second, [this] { log.push_back("second started"); });
    TE::Start(first);
    TE::Start(second);
    Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->totalTaskList.size(), 1u);
    EXPECT_TRUE(manager->ContainsDescriptionID("BUY STEP FTUE"));
    EXPECT_FALSE(manager->ContainsDescriptionID(""));

    // Completing the first task frees the description, so the start that was ignored before now
    // works with the same object.
    TE::Complete(first);
    EXPECT_FALSE(manager->ContainsDescriptionID("BUY STEP FTUE"));
    TE::Start(second);
    EXPECT_EQ(log, (std::vector<std::string>{"second started"}));
}

// The parameter lists the member indexes in the order in which their events fire.
class TasksGroupOrder : public TaskFixture, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(TasksGroupOrder, GroupCompletesOnlyAfterAllThreeMembers)
{
    std::array<TaskableAction, 3> events;
    auto group = NimboTask::Group();
    for (auto& e : events) TS::Add(group, NimboTask::CreateTask(e));
    int completed = 0;
    TS::OnComplete(group, [&completed] { ++completed; });
    TE::Start(group);
    Step();
    const auto order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        // Checked before each event, so it covers the group after none, one and two finished
        // members.
        EXPECT_EQ(completed, 0) << "after " << i << " members";
        EXPECT_TRUE(Running(group));
        events[static_cast<size_t>(order[i])].Invoke();
        Step();
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(group->isCompleted);
    EXPECT_TRUE(manager->totalTaskList.empty());
    // Once done, its members' events no longer reach it.
    for (auto& e : events) e.Invoke();
    EXPECT_EQ(completed, 1);
}

// The six rows are all the orders of three members, 3 * 2 * 1.
INSTANTIATE_TEST_SUITE_P(AnyOrder, TasksGroupOrder,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1}, std::array<int, 3>{2, 1, 0}));

TEST_F(TasksEngine, GroupWaitsForAMemberStillWaitingItsDelay)
{
    TaskableAction quick, late;
    auto group = NimboTask::Group();
    TS::Add(group, NimboTask::CreateTask(quick));
    auto delayed = TS::SetDelay(NimboTask::CreateTask(late), 1.f);
    TS::Add(group, delayed);
    TE::Start(group);
    quick.Invoke();
    StepSeconds(0.5f);
    // At 0.5 of 1 second the group has no live member left, and must not take that as being
    // finished.
    EXPECT_FALSE(group->isCompleted) << "the delayed member has not even started";
    // Brings the total to 1.1 seconds, just past the delay.
    StepSeconds(0.6f);
    EXPECT_TRUE(delayed->isHandled);
    late.Invoke();
    Step();
    EXPECT_TRUE(group->isCompleted);
}

TEST_F(TasksEngine, GroupCountsAMemberAlreadyCompletedForGood)
{
    datas.OnTaskCompletedPermanent("DONE BEFORE");
    TaskableAction event;
    auto group = NimboTask::Group();
    // Both members listen to the same event, but this one is already saved as done and never needs
    // it. The group has to count it as finished, or it would wait forever.
    TS::Add(group, TS::SetDescriptionID(NimboTask::CreateTask(event), "DONE BEFORE"));
    auto open = NimboTask::CreateTask(event);
    TS::Add(group, open);
    TE::Start(group);
    event.Invoke();
    EXPECT_TRUE(group->isCompleted);
}

TEST_F(TasksEngine, CancellingASequenceMidwayCancelsItsLiveMember)
{
    std::array<TaskableAction, 3> events;
    auto seq = NimboTask::Sequence();
    std::array<std::shared_ptr<Nimbo::Tasking::Step>, 3> steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i] = NimboTask::CreateTask(events[i]);
        TS::OnCancel(steps[i], [this, i] { log.push_back("cancel step" + std::to_string(i)); });
        TS::OnStart(steps[i], [this, i] { log.push_back("step" + std::to_string(i)); });
        TS::Step(seq, steps[i]);
    }
    TS::OnCancel(seq, [this] { log.push_back("cancel sequence"); });
    TS::OnComplete(seq, [this] { log.push_back("complete sequence"); });
    TE::Start(seq);
    events[0].Invoke();
    Step();
    ASSERT_TRUE(steps[1]->isHandled);
    // The sequence and its live member are listed; the finished and the future member are not.
    EXPECT_EQ(manager->totalTaskList.size(), 2u);

    EXPECT_TRUE(TE::Cancel(seq));
    // The sequence reports its cancel before its member does. Step 0 has finished and step 2 has
    // not started, so neither reports a cancel.
    EXPECT_EQ(log, (std::vector<std::string>{"step0", "step1", "cancel sequence", "cancel step1"}));
    EXPECT_TRUE(steps[1]->isCanceled);
    EXPECT_FALSE(steps[1]->isHandled);
    EXPECT_TRUE(seq->isCanceled);
    EXPECT_TRUE(manager->totalTaskList.empty());
    EXPECT_EQ(events[1].action.size(), 0u) << "the live member left its event";

    Step(5);
    events[1].Invoke();
    events[2].Invoke();
    EXPECT_EQ(log.size(), 4u) << "nothing runs after the cancel";

    // A cancelled sequence can be started again.
    log.clear();
    TE::Start(seq);
    // The restart begins at the first member, not at the one that was live when the sequence was
    // cancelled.
    EXPECT_EQ(log, (std::vector<std::string>{"step0"}));
}

TEST_F(TasksEngine, CancellingASequenceCatchesAMemberNotYetLive)
{
    auto seq = NimboTask::Sequence();
    auto waiting = NimboTask::CreateTask([] { return false; });
    // During the delay the member is not live yet, so cancelling live tasks alone would miss it.
    TS::Step(seq, TS::SetDelay(waiting, 1.f));
    TE::Start(seq);
    TE::Cancel(seq);
    StepSeconds(2.f);
    EXPECT_FALSE(waiting->isHandled) << "a member still in its delay must not start after the cancel";
    EXPECT_TRUE(manager->totalTaskList.empty());
}

TEST_F(TasksEngine, LoopingSequenceRepeatsAndNeverCompletes)
{
    bool first = false, second = false;
    auto seq = NimboTask::Sequence();
    // Conditions are used here because a flag can be raised and lowered again for each round.
    auto a = NimboTask::CreateTask([&first] { return first; });
    auto b = NimboTask::CreateTask([&second] { return second; });
    TS::OnStart(a, [this] { log.push_back("step0"); });
    TS::OnStart(b, [this] { log.push_back("step1"); });
    TS::Step(TS::Step(seq, a), b);
    TS::SetLoop(seq, true);
    TS::OnLoopComplete(seq, [this] { log.push_back("loop"); });
    TS::OnComplete(seq, [this] { log.push_back("complete"); });
    TE::Start(seq);
    for (int round = 0; round < 3; ++round) {
        first = true;
        Step(3);
        // Lowered before the other flag is raised, so one member at most can finish at a time.
        // With both left true the loop would run on by itself and the log would depend on the
        // number of frames.
        first = false;
        second = true;
        Step(3);
        second = false;
    }
    // Three full rounds give three entries each, and the tenth is the first member of the fourth
    // round, already started.
    EXPECT_EQ(log, (std::vector<std::string>{"step0", "step1", "loop", "step0", "step1", "loop", "step0", "step1",
                                             "loop", "step0"}));
    EXPECT_EQ(seq->currentLoopCount, 3);
    EXPECT_FALSE(seq->isCompleted);
    EXPECT_TRUE(Running(seq));
}

TEST_F(TasksEngine, DefaultStepCompletesOnTheFirstWatchedFrame)
{
    // Created directly and not through CreateTask, so it has neither a condition nor an event of
    // its own.
    auto step = std::make_shared<Nimbo::Tasking::Step>();
    TE::Start(step);
    // Start registers it without making it live; it completes when the first frame looks at it.
    EXPECT_FALSE(step->isHandled);
    EXPECT_TRUE(Running(step));
    Step();
    EXPECT_TRUE(step->isCompleted);
    EXPECT_FALSE(Running(step));
}

TEST_F(TasksEngine, DelaysRunInGameOrRealTime)
{
    struct Case {
        bool realTime;
        bool startsWhilePaused;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        auto task = TS::SetDelay(NimboTask::CreateTask([] { return false; }), 0.5f, c.realTime);
        TE::Start(task);
        engine::Time::timeScale(0.f);
        // One second passes in real time while game time stands still, which is enough for the 0.5
        // second delay only if it runs on real time.
        StepSeconds(1.f);
        EXPECT_EQ(Running(task), c.startsWhilePaused) << "real time " << c.realTime;
        // Restored before the second wait, and needed for the next case and later tests as well.
        engine::Time::timeScale(1.f);
        StepSeconds(1.f);
        EXPECT_TRUE(Running(task));
        TE::Cancel(task);
    }
}

TEST_F(TasksEngine, NextStepDelayIsTheFinishedMembersOwn)
{
    bool done = false;
    auto seq = NimboTask::Sequence();
    // The pause belongs to the member that ends, not to the one that follows: 1 second, on real
    // time.
    auto a = TS::SetNextStepDelay(NimboTask::CreateTask([&done] { return done; }), 1.f, true);
    auto b = NimboTask::CreateTask([] { return false; });
    TS::Step(TS::Step(seq, a), b);
    TE::Start(seq);
    done = true;
    // Lets the member finish and its pause begin before game time is stopped.
    Step(2);
    ASSERT_TRUE(a->isCompleted);
    engine::Time::timeScale(0.f);
    // 0.8 seconds fall short of the pause, and the 0.3 below bring it to 1.1. Game time does not
    // move in between.
    StepSeconds(0.8f);
    EXPECT_FALSE(Running(b));
    StepSeconds(0.3f);
    EXPECT_TRUE(Running(b)) << "the pause after a runs on real time";
}

TEST_F(TasksEngine, CancelConditionAndCancelDuringDelay)
{
    bool cancel = false;
    // The condition is checked while the task runs, so raising the flag takes effect in the next
    // frame.
    auto watched = TS::SetCancel(NimboTask::CreateTask([] { return false; }), [&cancel] { return cancel; });
    TS::OnCancel(watched, [this] { log.push_back("cancelled"); });
    TE::Start(watched);
    Step(3);
    EXPECT_TRUE(log.empty());
    cancel = true;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));
    EXPECT_FALSE(Running(watched));

    auto delayed = TS::SetDelay(NimboTask::CreateTask([] { return false; }), 1.f);
    TS::OnStart(delayed, [this] { log.push_back("delayed started"); });
    TE::Start(delayed);
    // The task is still waiting to start, so the pending start itself has to be dropped.
    TE::Cancel(delayed);
    StepSeconds(1.5f);
    EXPECT_FALSE(Running(delayed));
    // The log still holds the first part's "cancelled", so this counts one entry and does not
    // expect an empty log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "delayed started"), 0);
    EXPECT_FALSE(TE::Cancel(nullptr));
}

TEST_F(TasksEngine, CancelAllCancelsLastStartedFirstAndCounts)
{
    auto seq = NimboTask::Sequence();
    auto member = NimboTask::CreateTask([] { return false; });
    TS::Step(seq, member);
    auto lone = NimboTask::CreateTask([] { return false; });
    TS::OnCancel(seq, [this] { log.push_back("sequence"); });
    TS::OnCancel(member, [this] { log.push_back("member"); });
    TS::OnCancel(lone, [this] { log.push_back("lone"); });
    TE::Start(seq);
    TE::Start(lone);
    // The member cancelled along with its sequence is counted too, which makes three.
    EXPECT_EQ(NimboTask::CancelAll(), 3);
    // The task started last goes first. The sequence then reports before its member, as it does
    // when cancelled on its own.
    EXPECT_EQ(log, (std::vector<std::string>{"lone", "sequence", "member"}));
    EXPECT_TRUE(manager->totalTaskList.empty());
    EXPECT_EQ(NimboTask::CancelAll(), 0);
}

TEST_F(TasksEngine, CompletePermanentNeedsADescriptionToBeSaved)
{
    auto unnamed = NimboTask::CreateTask([] { return false; });
    TE::Start(unnamed);
    TE::CompletePermanent(unnamed);
    EXPECT_TRUE(unnamed->isCompleted);
    // There is no description to save under, so the task completes but leaves no entry.
    EXPECT_TRUE(datas.savedDatas().taskSavesDictionary.Count() == 0u);

    auto named = TS::SetDescriptionID(NimboTask::CreateTask([] { return false; }), "POWER STEP FTUE");
    TE::Start(named);
    TE::CompletePermanent(named);
    ASSERT_NE(Saved("POWER STEP FTUE"), nullptr);
    EXPECT_EQ(*Saved("POWER STEP FTUE"), -1);
}

TEST_F(TasksEngine, MilestoneWithoutDescriptionWarnsThroughTheHost)
{
    auto seq = NimboTask::Sequence();
    TaskableAction event;
    auto step = NimboTask::CreateTask(event);
    TS::Step(seq, TS::SetMilestone(step, seq));
    LogCapture capture;
    // The milestone is saved when the step starts, so the warning comes here and not when the
    // milestone was set.
    TE::Start(seq);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Task saving has failed. Task must have a description for it to be saved. Set a "
                                 "description with the SetDescriptionID extension method."));
}

TEST_F(TasksEngine, RefusedDirectivesLogTheirTexts)
{
    // Whichever hand is set first is kept, so both orders are tried. The message names the mode
    // already in use, not the refused one.
    struct Case {
        bool dragFirst;
        LogLevel level;
        const char* text;
        HandMode kept;
    };
    for (Case c : {Case{true, LogLevel::Info, "This Task already use a hand of a different mode - Drag", HandMode::Drag},
                   Case{false, LogLevel::Info, "This Task already use a hand of a different mode - Focus", HandMode::Focus}}) {
        auto task = NimboTask::CreateTask([] { return false; });
        // Compared with later, so the check does not depend on how many listeners a new task has
        // to begin with.
        const size_t before = task->onStepStartInternal.size();
        LogCapture capture;
        if (c.dragFirst) {
            TS::SetHandDrag(task, {0.f, 0.f}, {100.f, 0.f}, true);
            TS::SetHandHotSpot(task, glm::vec2(50.f, 50.f), true);
        } else {
            TS::SetHandHotSpot(task, glm::vec2(50.f, 50.f), true);
            TS::SetHandDrag(task, {0.f, 0.f}, {100.f, 0.f}, true);
        }
        // Setting the first hand logs nothing; the one record comes from the refusal.
        ASSERT_EQ(capture.records().size(), 1u);
        EXPECT_EQ(capture.records()[0].level, c.level);
        EXPECT_EQ(capture.records()[0].message, c.text);
        EXPECT_EQ(task->handMode, c.kept);
        EXPECT_EQ(task->onStepStartInternal.size(), before + 1) << "the refused hand is not attached";
    }

    auto task = NimboTask::CreateTask([] { return false; });
    LogCapture capture;
    TS::SetArrowTargetOffset(task, glm::vec3(0.f, 1.f, 0.f));
    TS::SetArrowSourceScale(task, 2.f);
    // Accepted even with null ends and without a message, so it is the second SetArrow that adds
    // the third record.
    TS::SetArrow(task, nullptr, nullptr);
    TS::SetArrow(task, nullptr, nullptr);
    ASSERT_EQ(capture.records().size(), 3u);
    EXPECT_EQ(capture.records()[0].message, "This Task Doesn't use arrow yet");
    EXPECT_EQ(capture.records()[1].message, "This Task Doesn't use arrow yet");
    EXPECT_EQ(capture.records()[2].message, "An arrow definition already exist for this task");
    // All three arrow refusals are errors, while the refused hands above are logged as
    // information.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
}

// Passes subscriptions straight to onClick, so its listener count shows whether a task is
// listening. Being a component, it can be destroyed together with its node.
struct FakeButton : engine::Component, ITaskableAction {
    engine::Event<> onClick;
    engine::Subscription Subscribe(std::function<void()> _callback) override { return onClick.Subscribe(std::move(_callback)); }
    void Unsubscribe(engine::Subscription& _subscription) override { _subscription.Unsubscribe(); }
};

TEST_F(TasksEngine, ButtonStepListensOnlyWhileLiveAndSurvivesTheButton)
{
    auto* button = engine::Node::Create("Buy")->AddComponent<FakeButton>();
    auto step = NimboTask::CreateTask(*button);
    EXPECT_EQ(step->type, Task::Type::Action);
    TE::Start(step);
    EXPECT_TRUE(step->isHandled) << "an action step is live at once";
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    button->onClick.Invoke();
    EXPECT_TRUE(step->isCompleted);
    // Completion ends the subscription, so later clicks do not reach the finished task.
    EXPECT_EQ(button->onClick.listenerCount(), 0u);

    auto waiting = NimboTask::CreateTask(*button);
    TE::Start(waiting);
    engine::Destroy(button->node());
    // Gives the engine a frame to carry out the destruction while the task is still waiting.
    Step();
    // Cancelling has to end a subscription whose button no longer exists, and still report
    // success.
    EXPECT_TRUE(TE::Cancel(waiting));
    EXPECT_TRUE(waiting->isCanceled);
}

TEST_F(TasksEngine, SecondManagerDestroysItself)
{
    // A weak reference turns empty when the component is destroyed; a plain pointer would be left
    // dangling and could not be tested.
    engine::Weak<TaskManager> other(engine::Node::Create("Other")->AddComponent<TaskManager>());
    Step();
    EXPECT_FALSE(other);
    // The first manager stays the shared instance, so the second neither replaced it nor cleared
    // it on the way out.
    EXPECT_EQ(TaskManager::Instance(), manager);
}

} // namespace
} // namespace taskstest
