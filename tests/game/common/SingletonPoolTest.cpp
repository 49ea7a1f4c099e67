/*
 * Checks who owns the Instance() slot of the two singleton kinds and how a pool lends out and
 * takes back its elements. Each test works on the fixture's own engine, and the pool tests build
 * their pool through MakePool. Coins move between the available and active lists as they are taken
 * and hidden, and the tests follow the sizes of both.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/common/Pool.h"
#include "game/common/Singleton.h"
#include "game/common/SingletonPersistent.h"

namespace {

class Music : public Nimbo::Singleton<Music> {};
class Settings : public Nimbo::SingletonPersistent<Settings> {};

class Coin : public engine::Component, public Nimbo::IPooledElement {
public:
    void OnElementWasTakenFromPool() override { ++taken; }
    void OnElementWasPutInPool() override { ++returned; }
    int taken = 0;
    int returned = 0;
};

class CoinPool : public Nimbo::Pool<Coin, CoinPool> {};

class CommonSingletonPool : public ::testing::Test {
protected:
    CoinPool* MakePool(bool autoResize = true, engine::Event<>* hideAll = nullptr)
    {
        // The fields are set while the scope is open. The pool is expected to hold its coins as
        // soon as this returns, and it needs the template to make them.
        engine::ConstructionScope scope;
        auto* pool = engine::Node::Create("Pool")->AddComponent<CoinPool>();
        pool->m_elementTemplate = engine::Template("Coin", [](engine::Node& n) { n.AddComponent<Coin>(); });
        pool->m_autoResize = autoResize;
        pool->m_hideAllEvent = hideAll;
        return pool;
    }
    engine::Engine engine;
};

} // namespace

TEST_F(CommonSingletonPool, SecondSingletonDestroysItsOwnNode)
{
    auto* first = engine::Node::Create("A")->AddComponent<Music>();
    engine::Node* secondNode = engine::Node::Create("B");
    secondNode->AddComponent<Music>();
    EXPECT_EQ(Music::Instance(), first);
    // The second node is gone right after AddComponent, before a frame has run, and the first
    // instance keeps its place.
    EXPECT_FALSE(secondNode->IsAlive());
    engine.Step(1.f / 60.f);
    EXPECT_EQ(Music::Instance(), first);

    engine::Destroy(first->node());
    EXPECT_EQ(Music::Instance(), nullptr) << "a destroyed instance counts as absent";
}

TEST_F(CommonSingletonPool, PersistentFindsOrCreatesAndSurvives)
{
    // No Settings exists yet, so asking for the instance creates one, on a node that outlives
    // scene loads.
    Settings* created = Settings::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->node()->dontDestroyOnLoad());
    EXPECT_EQ(Settings::Instance(), created);

    engine::Node* duplicate = engine::Node::Create("Again");
    duplicate->AddComponent<Settings>();
    EXPECT_FALSE(duplicate->IsAlive());
    engine::Destroy(created->node());
    engine.Step(1.f / 60.f);

    // With the earlier instance destroyed, a component placed by hand takes the slot instead of
    // being treated as a duplicate.
    auto* placed = engine::Node::Create("Placed")->AddComponent<Settings>();
    EXPECT_EQ(Settings::Instance(), placed);
}

TEST_F(CommonSingletonPool, PoolStartsWithTwentyAndGrowsByTen)
{
    CoinPool* pool = MakePool();
    EXPECT_EQ(CoinPool::Instance(), pool);
    EXPECT_EQ(pool->Available().size(), 20u);
    engine::Node* parent = engine::Node::Create("Parent");
    std::vector<Coin*> coins;
    for (int i = 0; i < 20; ++i) coins.push_back(pool->GetElement(parent));
    EXPECT_EQ(pool->Available().size(), 0u);
    EXPECT_EQ(coins[0]->node()->parent(), parent);
    EXPECT_TRUE(coins[0]->node()->activeSelf());
    EXPECT_EQ(coins[0]->taken, 1);

    // The pool is empty here, so this request adds 10 coins and hands one out: 9 are left and 21
    // are active.
    coins.push_back(pool->GetElement(parent));
    EXPECT_NE(coins.back(), nullptr);
    EXPECT_EQ(pool->Available().size(), 9u);
    EXPECT_EQ(pool->Active().size(), 21u);

    pool->HideElement(coins[0]);
    pool->HideElement(coins[0]);
    EXPECT_EQ(pool->Available().size(), 10u) << "hiding twice returns it once";
    EXPECT_FALSE(coins[0]->node()->activeSelf());
    EXPECT_EQ(coins[0]->node()->parent(), pool->node());

    // Even a request for 0 adds one element, taking the available count from 10 to 11.
    pool->IncreasePool(0);
    EXPECT_EQ(pool->Available().size(), 11u);
}

TEST_F(CommonSingletonPool, EmptyPoolWithoutGrowthHandsOutNone)
{
    CoinPool* pool = MakePool(false);
    // A null parent is accepted. With growth off, the 20 starting coins are all there is, and the
    // next request gives null.
    for (int i = 0; i < 20; ++i) ASSERT_NE(pool->GetElement(nullptr), nullptr);
    EXPECT_EQ(pool->GetElement(nullptr), nullptr);
}

TEST_F(CommonSingletonPool, HideAllNotificationReturnsEverything)
{
    engine::Event<> hideAll;
    CoinPool* pool = MakePool(true, &hideAll);
    engine::Node* parent = engine::Node::Create("Parent");
    for (int i = 0; i < 5; ++i) pool->GetElement(parent);
    // An element destroyed with its foreign parent just drops out.
    engine::Node* doomed = engine::Node::Create("Doomed");
    pool->GetElement(doomed);
    engine::Destroy(doomed);
    engine.Step(1.f / 60.f);

    hideAll.Invoke();
    EXPECT_EQ(pool->Active().size(), 0u);
    // Six of the 20 coins were taken and one died with its parent, so 14 unused and 5 returned
    // make 19.
    EXPECT_EQ(pool->Available().size(), 19u);
    EXPECT_EQ(parent->childCount(), 0u);

    // The event is a local that the pool knows by pointer, while the engine outlives this body.
    // The pool is destroyed first, and must take its listener off the event as it goes.
    engine::Destroy(pool->node());
    engine.Step(1.f / 60.f);
    hideAll.Invoke(); // no pool listening any more
    EXPECT_EQ(hideAll.listenerCount(), 0u);
}
