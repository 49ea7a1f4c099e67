/*
 * Compares two drawings of one mesh after each of a series of changes: one by a MeshRenderer on a
 * node inside a render group, the other by a plain renderable that is handed the node's world
 * matrix. Each has its own layer, and the culling mask picks which of them a frame shows. Mesh and
 * material are shared, so a difference in the pictures points to how the grouped object is placed
 * or kept up to date.
 */
#include "GfxTestSupport.h"

#include <functional>

#include "engine/core/Core.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/MeshRenderer.h"

using namespace engine;
using namespace engine::gfx;
using namespace gfxtest;

namespace {

// Layer numbers, not masks: Draw shifts them to the bits 2 and 4, so neither object shows up in
// the other's picture.
constexpr int kGrouped = 1, kReference = 2;

class GfxRenderGroup : public GfxRenderScene {
protected:
    // The grouped object and its reference, drawn at the world matrix it
    // should have, stay registered throughout: records the renderer keeps
    // from frame to frame must follow every change.
    Image Draw(int layer)
    {
        view.cullingMask = 1u << layer;
        Graphics::RenderFrame();
        return Capture();
    }
    Engine engine;
};

float MeanDifference(const Image& a, const Image& b)
{
    // Both images must have the same size and at least one pixel, as the sum is divided by the
    // area.
    float sum = 0.f;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) sum += Distance(a.At(x, y), b.At(x, y));
    return sum / static_cast<float>(a.width * a.height);
}

} // namespace

TEST_F(GfxRenderGroup, ObjectsInAGroupDrawWhereTheWorldPutsThemThroughEveryChange)
{
    auto material = Material::Create("Toon/Lit");
    material->SetColor("_Color", {0.9f, 0.6f, 0.2f, 1.f});
    auto mesh = CreateSphere(0.9f, 2);
    Node* group = Node::Create("group");
    group->SetRenderGroup(true);
    Node* ball = Node::Create("ball", Node::Create("layer", group));
    ball->layer = kGrouped;
    ball->SetLocalPosition({1.2f, 0.5f, 0.f});
    auto* grouped = ball->AddComponent<MeshRenderer>();
    grouped->mesh = mesh;
    grouped->sharedMaterial = material;
    FixedRenderable reference;
    reference.layer = kReference;
    reference.mesh = mesh;
    reference.sharedMaterial = material;
    reference.RegisterForRendering();

    auto colour = [](glm::vec4 c) {
        MaterialPropertyBlock block;
        block.SetColor("_Color", c);
        return block;
    };
    struct Step {
        const char* name;
        // Whether the change should be visible against the picture of the step before.
        bool shows;
        std::function<void()> change;
    };
    // The steps build on one another and their order matters: the last one expects no change only
    // because the step before took the ball out of the group.
    const Step steps[] = {
        {"as built", true, [] {}},
        {"group turned and moved", true,
         [&] {
             group->SetLocalEulerAngles({0.f, 0.f, 150.f});
             group->SetLocalPosition({-0.4f, 0.3f, 0.f});
         }},
        {"moved in its group", true, [&] { ball->parent()->SetLocalPosition({0.f, -1.f, 0.f}); }},
        {"own colour", true,
         [&] {
             // Property blocks belong to each renderer, so both need the colour. The material and
             // mesh steps edit one shared object and reach both by themselves.
             grouped->SetPropertyBlock(colour({0.2f, 0.4f, 1.f, 1.f}));
             reference.SetPropertyBlock(colour({0.2f, 0.4f, 1.f, 1.f}));
         }},
        {"material's outline", true, [&] {
             material->SetColor("_OutlineColor", {1.f, 1.f, 1.f, 1.f});
             material->SetFloat("_OutlineWidth", 6.f);
         }},
        {"its mesh edited in place", true,
         [&] {
             for (glm::vec3& p : mesh->positions) p *= 0.6f;
             mesh->RecalculateBounds();
             mesh->MarkChanged();
         }},
        {"taken out of its group", true,
         [&] {
             ball->SetParent(nullptr, true);
             ball->SetLocalPosition({0.f, 1.5f, 0.f});
         }},
        {"group turned without it", false, [&] { group->SetLocalEulerAngles({0.f, 0.f, 30.f}); }},
    };
    Image before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Taken after the change, so the reference follows the node's own transform and only the
        // group's handling is left to differ.
        reference.matrix = ball->localToWorldMatrix();
        const Image drawn = Draw(kGrouped);
        EXPECT_LT(MeanDifference(drawn, Draw(kReference)), 0.005f);
        // The first step has no earlier picture; an image that was never filled has width 0.
        if (before.width) {
            // Works both ways: a visible change must exceed the threshold, and the last step must
            // stay at or below it.
            EXPECT_EQ(MeanDifference(drawn, before) > 0.005f, step.shows);
        }
        before = drawn;
    }
}
