/*
 * Pins down when components get their callbacks and how node transforms follow their ancestors.
 * Recorder components append their id and the callback's name to a shared list, which the fixture
 * tests compare after creating, switching, destroying and stepping. The transform tests make their
 * own Engine and compare world poses and version stamps, which have to change when something above
 * a node moves and stay put when it does not.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Most tests clear this again after their setup, so that the expected list holds just the calls
// under study.
std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".Quit"); }
};

class CoreLifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};
} // namespace

// On an active node Awake and OnEnable run inside AddComponent, while Start waits for the next
// frame and comes once, ahead of the first Update.
TEST_F(CoreLifecycle, OrderOnActiveNodeThenFrames)
{
    Node* n = Node::Create("a");
    n->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(CoreLifecycle, InheritedAndLateOnlyOverridesStillRun)
{
    // Derived has no overrides of its own and LateOnly has no Update. Both must still get their
    // frame calls, so neither the declaring class nor a lone LateUpdate may make a difference.
    struct Derived : Recorder {
        Derived() : Recorder("d") {}
    };
    struct LateOnly : Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    Node::Create("a")->AddComponent<Derived>();
    auto* late = Node::Create("b")->AddComponent<LateOnly>();
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.Start", "d.Update", "d.LateUpdate"}));
    EXPECT_EQ(late->late, 1);
}

TEST_F(CoreLifecycle, TemplateFieldsAreSetBeforeAwake)
{
    struct Reader : Component {
        int value = 0;
        int seen = -1;
        void Awake() override { seen = value; }
    };
    // The value is set after AddComponent returns. If Awake ran inside that call, as it does on a
    // live node, seen would be 0, so Awake has to wait until the build function is done.
    Template tpl("t", [](Node& root) { root.AddComponent<Reader>()->value = 7; });
    Node* n = Instantiate(tpl, nullptr, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(n->GetComponent<Reader>()->seen, 7);
    EXPECT_EQ(n->position(), glm::vec3(1, 2, 3));
}

TEST_F(CoreLifecycle, InactiveNodeAwakesOnFirstActivation)
{
    Template tpl("t", [](Node& root) {
        root.AddComponent<Recorder>();
        // Switched off after the component was added, yet nothing may have run by then: the node's
        // state at the end of the build decides.
        root.SetActive(false);
    });
    Node* n = Instantiate(tpl);
    EXPECT_TRUE(g_calls.empty());
    n->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(CoreLifecycle, DisabledComponentAwakesButNeverStarts)
{
    // A disabled component on an active node differs from an inactive node: Awake still runs,
    // while OnEnable and Start wait until it is enabled.
    Template tpl("t", [](Node& root) { root.AddComponent<Recorder>()->SetEnabled(false); });
    Node* n = Instantiate(tpl);
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    n->GetComponent<Recorder>()->SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(CoreLifecycle, DestroyIsDeferredToEndOfFrame)
{
    struct Killer : Component {
        Node* victim = nullptr;
        // Starts as true, so the later check for false also proves that Update reached the destroy
        // call.
        bool sawAliveAfterDestroy = true;
        void Update() override
        {
            if (!victim) return;
            Destroy(victim);
            sawAliveAfterDestroy = victim->IsAlive();
            // Cleared because the node is freed at the end of this frame, and the next Update
            // would otherwise use a dangling pointer.
            victim = nullptr;
        }
    };
    Node* victim = Node::Create("victim");
    victim->AddComponent<Recorder>("v");
    Node* child = Node::Create("child", victim);
    child->AddComponent<Recorder>("c");
    // Turns empty once the child is gone, which a raw pointer could not show.
    Weak<Node> weakChild(child);
    auto* killer = Node::Create("killer")->AddComponent<Killer>();
    // Gets the Start calls out of the way, so that the frame under study begins with v.Update.
    Step();
    g_calls.clear();
    killer->victim = victim;
    Step();
    EXPECT_FALSE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(weakChild);
    // The victim still updated this frame (it ran before the killer), then went away.
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "v.Update");
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "v.OnDisable"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "c.OnDestroy"), g_calls.end());
    // Destroy takes effect for callbacks at once: a node marked during Update gets no LateUpdate
    // in that frame, even though its memory lasts until the end.
    EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "v.LateUpdate"), g_calls.end());
    EXPECT_EQ(engine.roots().size(), 1u);
}

TEST_F(CoreLifecycle, DestroyedComponentDisablesThenDestroysOnce)
{
    Node* n = Node::Create("a");
    auto* r = n->AddComponent<Recorder>();
    Step();
    g_calls.clear();
    Destroy(r);
    // The repeat must not add a second pair of callbacks. The pointer can still be used here
    // because removal waits for the end of the frame.
    Destroy(r);
    EXPECT_FALSE(r->IsAlive());
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(n->components().empty());
}

TEST_F(CoreLifecycle, PauseIsDeliveredAtEndOfFrameAndQuitAtOnce)
{
    Node::Create("a")->AddComponent<Recorder>();
    Step();
    g_calls.clear();
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(g_calls.empty());
    Step();
    // Checking the last entry is enough, as the pause call has to come after the frame's other
    // callbacks.
    EXPECT_EQ(g_calls.back(), "r.Pause");
    engine.Quit();
    EXPECT_EQ(g_calls.back(), "r.Quit");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CoreLifecycle, SceneLoadKeepsSurvivorsOnly)
{
    Engine::RegisterScene("CoreTestScene", [] { Node::Create("fresh")->AddComponent<Recorder>("f"); });
    Node* keep = Node::Create("keep");
    engine.DontDestroyOnLoad(keep);
    Node::Create("old")->AddComponent<Recorder>("o");
    g_calls.clear();
    // The load is carried out during the next Step, and the surviving root then stands before the
    // new scene's roots.
    engine.LoadScene("CoreTestScene");
    Step();
    ASSERT_EQ(engine.roots().size(), 2u);
    EXPECT_EQ(engine.roots()[0]->name(), "keep");
    EXPECT_EQ(engine.roots()[1]->name(), "fresh");
    EXPECT_EQ(engine.activeSceneName(), "CoreTestScene");
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "o.OnDestroy"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "f.Awake"), g_calls.end());
}

TEST(CoreTransform, ParentChildWorldPoseAndEuler)
{
    Engine e;
    Node* parent = Node::Create("p");
    Node* child = Node::Create("c", parent);
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    child->SetLocalPosition({0, 0, 1});
    // The parent's quarter turn about y carries the child's local +z to world +x, so x is 10 + 1 =
    // 11 and z is 0.
    const glm::vec3 p = child->position();
    EXPECT_NEAR(p.x, 11.f, 1e-5f);
    EXPECT_NEAR(p.z, 0.f, 1e-5f);
    const glm::vec3 fwd = parent->forward();
    EXPECT_NEAR(fwd.x, 1.f, 1e-5f);
    const glm::vec3 euler{30, 45, 60};
    child->SetLocalEulerAngles(euler);
    const glm::vec3 back = child->localEulerAngles();
    EXPECT_NEAR(back.x, 30.f, 1e-3f);
    EXPECT_NEAR(back.y, 45.f, 1e-3f);
    EXPECT_NEAR(back.z, 60.f, 1e-3f);
    const uint64_t v = child->transformVersion();
    parent->SetLocalPosition({0, 0, 0});
    EXPECT_GT(child->transformVersion(), v);
    // With true the world pose is kept: the turned parent now sits at the origin, so the child
    // stays at x = 1 as a root.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 1.f, 1e-5f);
    EXPECT_EQ(e.roots().size(), 2u);
}

// World poses are stamped lazily: a node below a moved ancestor must still
// see the move, read after read, and a still node keeps its version.
TEST(CoreTransform, CachedWorldFollowsAncestorsLazily)
{
    Engine e;
    Node* root = Node::Create("root");
    Node* mid = Node::Create("mid", root);
    Node* leaf = Node::Create("leaf", mid);
    Node* sibling = Node::Create("sibling", mid);
    Node* other = Node::Create("other");
    leaf->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(leaf->position().x, 1.f, 1e-6f);
    const uint64_t still = leaf->transformVersion();
    EXPECT_EQ(leaf->transformVersion(), still);

    // A sibling shares the parent but is not above the leaf, so the leaf's version has to stay the
    // same.
    sibling->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(leaf->transformVersion(), still);

    root->SetLocalEulerAngles({0, 0, 90});
    const uint64_t turned = leaf->transformVersion();
    EXPECT_NE(turned, still);
    EXPECT_NEAR(leaf->position().y, 1.f, 1e-5f);
    root->SetLocalPosition({0, 3, 0});
    // Two ancestors have changed with no read in between. The leaf's local x of 1 is doubled,
    // turned onto y and raised by 3, which gives 5.
    mid->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(leaf->localToWorldMatrix()[3].y, 5.f, 1e-5f);
    EXPECT_NEAR(leaf->position().x, 0.f, 1e-5f);

    other->SetLocalPosition({0, 0, 7});
    // With false the local position (1, 0, 0) is kept, so under the new parent the world position
    // becomes (1, 0, 7).
    leaf->SetParent(other, false);
    EXPECT_NE(leaf->transformVersion(), turned);
    EXPECT_NEAR(leaf->position().z, 7.f, 1e-5f);
    EXPECT_NEAR(leaf->position().x, 1.f, 1e-5f);
}

// A render group's subtree is kept in the group's space: the stamp moves
// with every node on the way up to the group, never with the group itself.
TEST(CoreTransform, PlaceInARenderGroupMovesOnlyWithTheNodesBelowIt)
{
    Engine e;
    Node* world = Node::Create("world");
    Node* group = Node::Create("group", world);
    Node* layer = Node::Create("layer", group);
    Node* leaf = Node::Create("leaf", layer);
    group->SetRenderGroup(true);
    uint64_t stamp = 0;
    // renderGroup returns the group and writes the stamp through its argument. The helper checks
    // the first and returns the second.
    auto stampIn = [&](const Node* expectedGroup) {
        EXPECT_EQ(leaf->renderGroup(stamp), expectedGroup);
        return stamp;
    };
    // A group does not count as lying inside itself, so with no other group above it the answer is
    // null.
    EXPECT_EQ(group->renderGroup(stamp), nullptr);
    group->SetLocalPosition({4, 0, 0});
    group->SetLocalEulerAngles({0, 90, 0});
    layer->SetLocalScale({2, 2, 2});
    leaf->SetLocalPosition({0, 0, 1});
    // The group's world matrix times the leaf's place in the group must give the leaf's world
    // matrix, here with a turned group and a scaled layer between them.
    const glm::mat4 rebuilt = group->localToWorldMatrix() * leaf->MatrixIn(group);
    const glm::mat4 world0 = leaf->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(rebuilt[c][r], world0[c][r], 1e-5f);

    const uint64_t placed = stampIn(group);
    group->SetLocalEulerAngles({0, 45, 0});
    world->SetLocalPosition({0, 9, 0});
    EXPECT_EQ(stampIn(group), placed);
    uint64_t last = placed;
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. The three moves are the leaf itself, the layer above it, and a new parent for the
    // leaf, which is the group.
    for (auto move : {+[](Node* l, Node*) { l->SetLocalPosition({1, 0, 0}); },
                      +[](Node*, Node* y) { y->SetLocalEulerAngles({10, 0, 0}); },
                      +[](Node* l, Node* y) { l->SetParent(y->parent(), true); }}) {
        move(leaf, layer);
        EXPECT_GT(stampIn(group), last);
        last = stamp;
    }
    // Out of the group the stamp covers the whole way up.
    leaf->SetParent(world, true);
    const uint64_t free = stampIn(nullptr);
    world->SetLocalPosition({0, 1, 0});
    EXPECT_GT(stampIn(nullptr), free);
}
