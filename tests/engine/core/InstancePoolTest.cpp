/*
 * Spawns and releases instances of one small template and checks that its pool hands the same
 * nodes back in the state the template built. Components write their callbacks to a shared list,
 * which shows what a first use, a release and a reuse each run. The other tests follow the pool's
 * built, live and idle counts through limits, pre-warming, changed shapes, destroyed parents and
 * scene loads.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Shared by every Pooled in call order. It outlives a test, so SetUp empties it.
std::vector<std::string> g_calls;

// Counts its lifecycle, runs a routine while enabled and carries state that
// only OnReuse puts back.
struct Pooled : Component {
    // Not reset on reuse, so the tests compare differences instead of totals.
    int ticks = 0;
    int hits = 0;
    void Awake() override { g_calls.push_back("Awake"); }
    void OnEnable() override
    {
        g_calls.push_back("OnEnable");
        // Each activation starts a new routine, which is right only because a release stops the
        // old one. With both alive, ticks would grow by two per frame.
        StartCoroutine(TickCR());
    }
    void Start() override { g_calls.push_back("Start"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
    void OnReuse() override
    {
        g_calls.push_back("OnReuse");
        hits = 0;
    }
    Routine TickCR()
    {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

struct Marker : Component {};

Template Shot()
{
    // The values differ from those of a plain node, so a reuse that merely reset nodes to defaults
    // would fail the checks: scale 2, Trail at height 1, Spark inactive with its marker disabled.
    return Template("Shot", [](Node& root) {
        root.SetLocalScale(glm::vec3(2.f));
        root.AddComponent<Pooled>();
        Node* trail = Node::Create("Trail", &root);
        trail->SetLocalPosition({0.f, 1.f, 0.f});
        trail->AddComponent<Marker>();
        Node* spark = Node::Create("Spark", &root);
        spark->SetActive(false);
        spark->AddComponent<Marker>()->SetEnabled(false);
    });
}

class CoreInstancePool : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    // Kept for the whole test, since every call to Shot() makes a template with a pool of its own.
    Template shot = Shot();
};
} // namespace

TEST_F(CoreInstancePool, AReleasedInstanceComesBackAsFreshWithAwakeAndStartOnce)
{
    Node* parent = Node::Create("Turret");
    Node* n = Spawn(shot, parent, {1.f, 2.f, 3.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* p = n->GetComponent<Pooled>();
    Step(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable", "Start"}));
    const int ticksWhileLive = p->ticks;
    // This is the component's own state, which OnReuse has to put back to 0.
    p->hits = 7;

    // Whatever play did to the instance...
    n->SetLocalScale(glm::vec3(5.f));
    n->Find("Trail")->SetLocalPosition({9.f, 9.f, 9.f});
    // Trail goes off and Spark goes on, so reuse has to restore active flags in both directions.
    n->Find("Trail")->SetActive(false);
    n->Find("Trail")->GetComponent<Marker>()->SetEnabled(false);
    n->Find("Spark")->SetActive(true);
    g_calls.clear();
    Release(n);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDisable"}));
    EXPECT_FALSE(n->activeSelf());
    EXPECT_EQ(n->parent(), nullptr) << "an idle instance outlives what it was under";
    Step(3);
    EXPECT_EQ(p->ticks, ticksWhileLive) << "its routine stopped with the release";

    // ...is undone when it is taken again: the same nodes, as the template built them.
    g_calls.clear();
    Node* again = Spawn(shot, nullptr, {-4.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    ASSERT_EQ(again, n);
    // OnReuse comes first, so a component has reset its fields before OnEnable starts work with
    // them. Awake and Start do not run again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnReuse", "OnEnable"}));
    EXPECT_EQ(p->hits, 0);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->position(), glm::vec3(-4.f, 0.f, 0.f));
    EXPECT_EQ(again->localScale(), glm::vec3(2.f));
    EXPECT_EQ(again->Find("Trail")->localPosition(), glm::vec3(0.f, 1.f, 0.f));
    EXPECT_TRUE(again->Find("Trail")->activeSelf());
    EXPECT_TRUE(again->Find("Trail")->GetComponent<Marker>()->enabled());
    EXPECT_FALSE(again->Find("Spark")->activeSelf());
    EXPECT_FALSE(again->Find("Spark")->GetComponent<Marker>()->enabled());
    g_calls.clear();
    // Read after the spawn, because the routine already made its first tick when OnEnable started
    // it.
    const int ticksBefore = p->ticks;
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{})) << "Start runs once per instance";
    EXPECT_EQ(p->ticks, ticksBefore + 2) << "one routine runs, not one per use";
}

TEST_F(CoreInstancePool, ManyUsesBuildNoMoreThanWereLiveAtOnce)
{
    InstancePool& pool = PoolOf(shot);
    // Two instances are live at a time, so 50 rounds build 2 and not 100.
    for (int round = 0; round < 50; ++round) {
        Node* a = Spawn(shot);
        Node* b = Spawn(shot);
        Step();
        Release(a);
        Release(b);
        // If it counted, b would be idle twice and could be handed to two callers at once.
        Release(b); // a second release of the same instance changes nothing
    }
    EXPECT_EQ(pool.builtCount(), 2);
    EXPECT_EQ(pool.idleCount(), 2);
    EXPECT_EQ(pool.liveCount(), 0);
    EXPECT_EQ(&PoolOf(Template(shot)), &pool) << "copies of a template share its pool";
    EXPECT_NE(&PoolOf(Shot()), &pool) << "another template with the same name has its own";
}

TEST_F(CoreInstancePool, IdleInstancesAreBoundedAndPrewarmedOnesAwakeAsleep)
{
    InstancePool& pool = PoolOf(shot);
    pool.SetIdleLimit(3);
    std::vector<Node*> live;
    for (int i = 0; i < 5; ++i) live.push_back(Spawn(shot));
    // Five come back against a limit of 3, so two are destroyed.
    for (Node* n : live) Release(n);
    EXPECT_EQ(pool.idleCount(), 3) << "beyond the limit, released instances are destroyed";
    Step();
    EXPECT_EQ(pool.liveCount(), 0);

    g_calls.clear();
    Template other = Shot();
    Prewarm(other, 6);
    EXPECT_EQ(PoolOf(other).idleCount(), 6);
    EXPECT_GE(PoolOf(other).idleLimit(), 6) << "what was pre-warmed may all go back";
    EXPECT_EQ(g_calls, std::vector<std::string>(6, "Awake")) << "awoken at load, enabled only when taken";
    g_calls.clear();
    // The first use of a pre-warmed instance is not a reuse: OnReuse stays silent, and the built
    // count remains 6.
    Spawn(other);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnEnable"}));
    EXPECT_EQ(PoolOf(other).builtCount(), 6);
}

TEST_F(CoreInstancePool, PartsSwitchOffInsteadOfDyingAndChangedShapesAreNotKept)
{
    InstancePool& pool = PoolOf(shot);
    Node* n = Spawn(shot);
    // Releasing a node inside an instance just deactivates it, so the instance keeps its shape and
    // can still be pooled.
    Release(n->Find("Trail")); // a part that would end itself
    EXPECT_FALSE(n->Find("Trail")->activeSelf());
    Release(n);
    Node* again = Spawn(shot);
    ASSERT_EQ(again, n);
    EXPECT_TRUE(again->Find("Trail")->activeSelf());

    Node::Create("Extra", again);
    Release(again);
    Step();
    EXPECT_EQ(pool.idleCount(), 0) << "an instance that grew a node is not like a fresh one";
    EXPECT_EQ(pool.liveCount(), 0);

    Node* plain = Node::Create("Plain");
    Release(plain);
    EXPECT_FALSE(plain->IsAlive()) << "a node of no pool is destroyed";
}

TEST_F(CoreInstancePool, InstancesDestroyedElsewhereLeaveThePoolAndGiveAllReturnsTheRest)
{
    InstancePool& pool = PoolOf(shot);
    Node* turret = Node::Create("Turret");
    Spawn(shot, turret);
    Spawn(shot, turret);
    Node* free = Spawn(shot);
    // Four are now built: two under the turret, one free and one idle. Losing the turret leaves
    // one live and one idle, and GiveAll then makes two idle.
    Release(Spawn(shot));
    EXPECT_EQ(pool.liveCount(), 3);
    Destroy(turret);
    Step();
    EXPECT_EQ(pool.liveCount(), 1) << "shots die with their turret";
    EXPECT_EQ(pool.idleCount(), 1);

    pool.GiveAll();
    EXPECT_EQ(pool.liveCount(), 0);
    EXPECT_EQ(pool.idleCount(), 2);
    EXPECT_FALSE(free->activeSelf());

    Engine::RegisterScene("Empty", [] {});
    engine.LoadSceneImmediate("Empty");
    EXPECT_EQ(pool.idleCount(), 0) << "a scene load takes the idle instances with it";
    // The pool itself lives on after the load and has to build anew instead of handing out a node
    // that is gone.
    Node* fresh = Spawn(shot);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool.liveCount(), 1);
}
