#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Speaker {
    virtual ~Speaker() = default;
    virtual int Say() const = 0;
};
struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {1, 2, 3};
};
struct Base : Component {
    int base = 1;
};
// The interface sits after other bases, so a cast must move the pointer.
struct Loud : Padding, Base, Speaker {
    int Say() const override { return 7; }
};
struct Quiet : Base {};
} // namespace

// Lookups by type are remembered per concrete type: the remembered answer
// must be the one dynamic_cast gives, pointer adjustment included, for hits,
// misses and interfaces alike, however often and in whichever order.
TEST(CoreComponentLookup, RememberedCastsMatchDynamicCast)
{
    Engine e;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Quiet* quiet = a->AddComponent<Quiet>();
    Loud* loud = b->AddComponent<Loud>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a->GetComponent<Base>(), quiet);
        EXPECT_EQ(a->GetComponent<Speaker>(), nullptr);
        EXPECT_EQ(a->GetComponent<Loud>(), nullptr);
        EXPECT_EQ(b->GetComponent<Base>(), static_cast<Base*>(loud));
        ASSERT_EQ(b->GetComponent<Speaker>(), static_cast<Speaker*>(loud));
        EXPECT_EQ(b->GetComponent<Speaker>()->Say(), 7);
        EXPECT_EQ(b->GetComponent<Quiet>(), nullptr);
        EXPECT_EQ(ComponentCast<Padding>(loud), static_cast<Padding*>(loud));
    }
    std::vector<Speaker*> speakers;
    b->AddComponent<Loud>();
    b->GetComponents<Speaker>(speakers);
    EXPECT_EQ(speakers.size(), 2u);
    EXPECT_EQ(ComponentCast<Speaker>(nullptr), nullptr);
}
