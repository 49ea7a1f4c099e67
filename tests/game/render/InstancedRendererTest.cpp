/*
 * Drives InstancedRenderer on real nodes and checks what reaches the MeshRenderer's property
 * block, compared with the shared material underneath. MakeObject builds an object with a table of
 * float entries, and BlockOf reads back the block used for drawing. Tests then run a setter, a
 * tween, a reset or the hit effect and look at both places: the table keeps the last value, while
 * the block holds it only if it differs from the material. The objects of a test share the
 * fixture's one material, so changing it affects them all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/tween/Tween.h"
#include "game/render/InstancedRenderer.h"
#include "game/render/Visual.h"
#include "support/EngineFixture.h"

using engine::gfx::Material;
using engine::gfx::MaterialPropertyBlock;
using engine::gfx::MeshRenderer;
using Nimbo::InstancedRenderer;

namespace {

class RenderInstancedRenderer : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        material = Material::Create("Toon/Lit", "turret");
        // The tests rely on this 5: writing 5 to an object counts as no override, while 5 * 0.5 =
        // 2.5 counts as one.
        material->SetFloat("_HighlightScale", 5.f);
    }

    // An object with its renderer and a table of the given float properties.
    InstancedRenderer* MakeObject(const char* name, std::initializer_list<const char*> floats)
    {
        engine::Node* n = engine::Node::Create(name);
        // Until EndConstruction the component exists but is not initialised, so the mesh, the
        // material and the whole table are in place when it starts up.
        engine::Engine::Instance()->BeginConstruction();
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = engine::gfx::CreateCube();
        r->sharedMaterial = material;
        auto* ir = n->AddComponent<InstancedRenderer>();
        for (const char* f : floats) {
            InstancedRenderer::SerializedPropertyValue v;
            // Type 2 is a float entry; the cases further down use 0 for colours and 1 for vectors.
            v.type = 2;
            // Seeding with the material's own value means a new object begins without any
            // difference to write.
            v.floatValue = material->GetFloat(f);
            ir->serializedPropertyValues.Add(f, v);
        }
        engine::Engine::Instance()->EndConstruction();
        return ir;
    }

    // Reads through the MeshRenderer and not through ir->propertyBlock, so it shows what was
    // really handed over. The result is a separate object, which lets a test keep one block and
    // compare it with a later one.
    static MaterialPropertyBlock BlockOf(InstancedRenderer* ir)
    {
        MaterialPropertyBlock b;
        ir->GetComponent<MeshRenderer>()->GetPropertyBlock(b);
        return b;
    }

    // The count comes from walking the table's iterators, and an empty table gives 0.
    static size_t Count(const InstancedRenderer* ir)
    {
        return static_cast<size_t>(std::distance(ir->serializedPropertyValues.begin(), ir->serializedPropertyValues.end()));
    }

    std::shared_ptr<Material> material;
};

TEST_F(RenderInstancedRenderer, WritesOnlyValuesThatDifferFromTheMaterial)
{
    InstancedRenderer* ir = MakeObject("turret", {"_HighlightValue", "_HighlightScale"});
    ASSERT_TRUE(ir->isInitialized());
    EXPECT_EQ(ir->material(), material);

    ir->SetFloat("_HighlightScale", 5.f); // equal to the material
    EXPECT_FALSE(BlockOf(ir).HasProperty("_HighlightScale"));
    EXPECT_FALSE(ir->serializedPropertyValues.Find("_HighlightScale")->hasChanged);

    ir->SetFloat("_HighlightValue", 0.75f);
    MaterialPropertyBlock first = BlockOf(ir);
    EXPECT_FLOAT_EQ(first.GetFloat("_HighlightValue"), 0.75f);
    EXPECT_TRUE(ir->serializedPropertyValues.Find("_HighlightValue")->hasChanged);
    // The table and the block agree while an override is active; they part only when the value
    // returns to the material's.
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 0.75f);
    EXPECT_FLOAT_EQ(material->GetFloat("_HighlightValue"), 0.f) << "the shared material stays untouched";

    // A caller may set the same value every frame, and the block must stay equal to the first copy
    // however often that happens.
    for (int frame = 0; frame < 5; ++frame) ir->SetFloat("_HighlightValue", 0.75f);
    EXPECT_EQ(BlockOf(ir), first);

    // Back to the material's value: stored, and the override leaves the block.
    ir->SetFloat("_HighlightValue", 0.f);
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 0.f);
    EXPECT_FALSE(BlockOf(ir).HasProperty("_HighlightValue"));
    EXPECT_FALSE(ir->serializedPropertyValues.Find("_HighlightValue")->hasChanged);
}

TEST_F(RenderInstancedRenderer, AValueEqualToTheMaterialTakesTheOverrideAway)
{
    // The components that the cases halve are not zero here, because half of zero would still
    // equal the material.
    material->SetColor("_Color", glm::vec4(0.9f, 0.9f, 0.9f, 1.f));
    material->SetVector("_RimColor", glm::vec4(0.f, 0.1f, 0.f, 0.f));
    struct Case {
        const char* property;
        int type;
        std::function<void(InstancedRenderer&, float)> set; // 1 = the material's value, else an override
    };
    // The factor k is 0.5 for an override and 1 for the material's value. For _HighlightScale that
    // gives 2.5 and 5, for the red of _Color 0.45 and 0.9. _HighlightValue is 0 in the material,
    // so scaling could never make a difference and the case picks 0.05 instead.
    const Case cases[] = {
        {"_HighlightValue", 2, [](InstancedRenderer& ir, float k) { ir.SetFloat("_HighlightValue", k == 1.f ? 0.f : 0.05f); }},
        {"_HighlightScale", 2, [](InstancedRenderer& ir, float k) { ir.SetFloat("_HighlightScale", 5.f * k); }},
        {"_Color", 0, [](InstancedRenderer& ir, float k) { ir.SetColor("_Color", glm::vec4(0.9f * k, 0.9f, 0.9f, 1.f)); }},
        {"_RimColor", 1, [](InstancedRenderer& ir, float k) { ir.SetVector("_RimColor", glm::vec4(0.f, 0.1f * k, 0.f, 0.f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // The object starts with an empty table and gets its entries after construction, so the
        // setters also have to work with entries added late.
        InstancedRenderer* ir = MakeObject("turret", {});
        InstancedRenderer::SerializedPropertyValue v;
        v.type = c.type;
        ir->serializedPropertyValues.Add(c.property, v);
        // Another override on the same renderer must survive.
        InstancedRenderer::SerializedPropertyValue other;
        ir->serializedPropertyValues.Add("_HighlightPower", other);
        ir->SetFloat("_HighlightPower", 7.f);

        c.set(*ir, 0.5f);
        // The override must be seen first, or its absence after the next call would prove nothing.
        ASSERT_TRUE(BlockOf(ir).HasProperty(c.property));
        c.set(*ir, 1.f);
        EXPECT_FALSE(BlockOf(ir).HasProperty(c.property)) << "the old override is still drawn";
        EXPECT_FLOAT_EQ(BlockOf(ir).GetFloat("_HighlightPower"), 7.f);
        // Setting the material's value a second time has no override left to remove and must not
        // disturb the block, _HighlightPower included.
        const MaterialPropertyBlock settled = BlockOf(ir);
        c.set(*ir, 1.f);
        EXPECT_EQ(BlockOf(ir), settled);
    }
}

TEST_F(RenderInstancedRenderer, ColoursCompareWithinTolerance)
{
    // Built by hand because MakeObject only makes float entries.
    engine::Node* n = engine::Node::Create("tile");
    engine::Engine::Instance()->BeginConstruction();
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = engine::gfx::CreateCube();
    r->sharedMaterial = material;
    auto* ir = n->AddComponent<InstancedRenderer>();
    InstancedRenderer::SerializedPropertyValue v;
    v.type = 0;
    v.colorValue = glm::vec4(1.f);
    ir->serializedPropertyValues.Add("_Color", v);
    engine::Engine::Instance()->EndConstruction();

    // 1 - 5e-6 is still a different float from 1, so an exact comparison would write an override
    // here.
    ir->SetColor("_Color", glm::vec4(1.f, 1.f, 1.f, 1.f - 5e-6f)); // squared difference 2.5e-11
    EXPECT_FALSE(BlockOf(ir).HasProperty("_Color"));
    // Green and blue are each off by 0.5, a squared difference of 0.5 in all, so this one has to
    // be written.
    ir->SetColor("_Color", glm::vec4(1.f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(BlockOf(ir).GetColor("_Color"), glm::vec4(1.f, 0.5f, 0.5f, 1.f));
}

TEST_F(RenderInstancedRenderer, ChangedEntriesAreWrittenAtCreationAndClearedAtDestruction)
{
    engine::Node* n = engine::Node::Create("tile");
    engine::Engine::Instance()->BeginConstruction();
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = engine::gfx::CreateCube();
    r->sharedMaterial = material;
    auto* ir = n->AddComponent<InstancedRenderer>();
    InstancedRenderer::SerializedPropertyValue tint;
    tint.type = 0;
    tint.colorValue = {0.2f, 0.6f, 1.f, 1.f};
    // The flag alone decides what is written at creation: the tint has it set and reaches the
    // block, while _OutlineWidth holds 3 without the flag and stays out.
    tint.hasChanged = true;
    ir->serializedPropertyValues.Add("_Color", tint);
    InstancedRenderer::SerializedPropertyValue unchanged;
    unchanged.floatValue = 3.f;
    ir->serializedPropertyValues.Add("_OutlineWidth", unchanged);
    EXPECT_FALSE(ir->isInitialized());
    engine::Engine::Instance()->EndConstruction();

    MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    EXPECT_EQ(b.GetColor("_Color"), tint.colorValue);
    EXPECT_FALSE(b.HasProperty("_OutlineWidth"));

    // Only the component goes; its MeshRenderer stays and would keep drawing the tint if the block
    // were not emptied. The block is therefore read through r, after a step.
    engine::Destroy(ir);
    Step();
    r->GetPropertyBlock(b);
    EXPECT_TRUE(b.isEmpty());
}

TEST_F(RenderInstancedRenderer, ErrorsForMissingBlockAndUnknownProperty)
{
    InstancedRenderer* ir = MakeObject("Turret Lvl 3", {"_HighlightValue"});
    engine::LogCapture log;
    // An unknown property gives back an inactive tween and logs one error, so the two calls make
    // two errors.
    EXPECT_FALSE(ir->DOFloat(1.f, "_Missing", 0.5f).IsActive());
    EXPECT_FALSE(ir->DOColor(glm::vec4(1.f), "_Missing", 0.5f).IsActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Property _Missing is not serialized on this instanced renderer (Turret Lvl 3)"));

    log.Clear();
    ir->propertyBlock.reset();
    ir->SetFloat("_HighlightValue", 1.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Property block is null"));
    // Without a block the setter gives up before it stores anything, so the entry still reads 0
    // and not 1.
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 0.f);
}

TEST_F(RenderInstancedRenderer, DOFloatTweensThroughTheSetterAndDiesWithItsTarget)
{
    InstancedRenderer* ir = MakeObject("turret", {"_HighlightValue"});
    auto t = ir->DOFloat(1.f, "_HighlightValue", 1.f).SetEase(engine::tween::Ease::Linear);
    ASSERT_TRUE(t.IsActive());
    // The first update passes no time and the second half of the one-second tween, so linear
    // easing from 0 to 1 stands at 0.5.
    engine::tween::TweenManager::Get().UpdateGameTime(0.f);
    engine::tween::TweenManager::Get().UpdateGameTime(0.5f);
    EXPECT_NEAR(ir->GetFloat("_HighlightValue"), 0.5f, 1e-4f);
    EXPECT_NEAR(BlockOf(ir).GetFloat("_HighlightValue"), 0.5f, 1e-4f);
    // The component itself is the tween's target, so killing by that pointer finds exactly this
    // one tween.
    EXPECT_EQ(engine::tween::TweenManager::Get().Kill(ir), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(RenderInstancedRenderer, ResetPutsMaterialValuesBack)
{
    InstancedRenderer* ir = MakeObject("turret", {"_HighlightValue", "_HighlightPower"});
    ir->SetFloat("_HighlightValue", 0.4f);
    ir->SetFloat("_HighlightPower", 9.f);
    // Both places must be reset: with only the table restored, the old 0.4 would still be in the
    // block and be drawn.
    ir->ResetAllProperty();
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 0.f);
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightPower"), material->GetFloat("_HighlightPower"));
    EXPECT_TRUE(BlockOf(ir).isEmpty()) << "what is drawn is the plain material again";
}

TEST_F(RenderInstancedRenderer, AuthoringRefusesASecondOneAndRemovesChildren)
{
    engine::Node* root = engine::Node::Create("Turret");
    engine::Node* child = engine::Node::Create("Barrel", root);
    auto* r = child->AddComponent<MeshRenderer>();
    r->mesh = engine::gfx::CreateCube();
    r->sharedMaterial = material;
    auto* onChild = child->AddComponent<InstancedRenderer>();
    engine::LogCapture log;
    auto* top = root->AddComponent<InstancedRenderer>();
    // The hook is called by hand and returns whether the component may stay. Accepting it removes
    // the one on the child, takes over the child's renderer and fills the table with one entry for
    // each shader property.
    EXPECT_TRUE(top->OnAddedWhileAuthoring());
    EXPECT_TRUE(log.Contains("Instanced renderer has been removed on children gameObject Barrel"));
    EXPECT_FALSE(onChild->IsAlive());
    EXPECT_NE(top->GetComponent<Nimbo::Visual>(), nullptr) << "no own renderer: the Visual supplies them";
    ASSERT_EQ(top->attachedRenderer.size(), 1u);
    EXPECT_EQ(top->attachedRenderer[0].get(), r);
    EXPECT_EQ(Count(top), static_cast<size_t>(material->shader()->propertyCount()));

    auto* second = root->AddComponent<InstancedRenderer>();
    // The refused component destroys itself, while the first one stays in use, as the clearing
    // below shows.
    EXPECT_FALSE(second->OnAddedWhileAuthoring());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Instanced renderer already exist on gameObject Turret\n More information on the official documentation in the learning center."));
    EXPECT_FALSE(second->IsAlive());

    top->ClearSerializedProperty();
    EXPECT_EQ(Count(top), 0u);
}

TEST_F(RenderInstancedRenderer, HitEffectFlashesForFramesThenRestores)
{
    InstancedRenderer* ir = MakeObject("turret", {"_HighlightValue", "_HighlightPower"});
    ir->SetFloat("_HighlightPower", 5.f);
    auto* visual = ir->node()->AddComponent<Nimbo::Visual>();
    visual->SetUp();
    visual->PlayHitEffect(3);
    // The flash overwrites both properties at once, before any step: power drops to 0 and value
    // rises to 1.
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightPower"), 0.f);
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 1.f);
    // With three frames asked for, the flash is still on after two steps and over after four.
    // Power then returns to 5, the value the object had before the hit.
    Step(2);
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 1.f);
    Step(2);
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightPower"), 5.f);
    EXPECT_FLOAT_EQ(ir->GetFloat("_HighlightValue"), 0.f);
}

} // namespace
