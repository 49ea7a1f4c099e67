/*
 * Checks how UI colour data travels from presets and groups, through image fields, into the
 * vertices a NimboImage builds. The fixture makes one 200 by 100 image whose outline and effect
 * numbers are all distinct, so a value packed into the wrong slot shows up. The mesh tests change
 * fields, rebuild with UpdateVerteces and read the vertices back. The preset tests cover the step
 * before that, where managers find their changers, ask a preset for a colour and leave a graphic
 * alone when it already matches.
 */
#include "UiTestFixture.h"

#include "engine/uikit/UiAtlas.h"
#include "game/content/ui/ButtonColorPresets.h"
#include "game/ui/ButtonTypeAsset.h"
#include "game/ui/ExtendedColor.h"
#include "game/ui/GraphicColorChanger.h"
#include "game/ui/NimboImage.h"
#include "game/ui/UiArt.h"

using namespace uitest;
using namespace Nimbo;
using namespace Nimbo::UI;

namespace {

class UiColorTools : public UiGameFixture {
protected:
    void SetUp() override
    {
        UiGameFixture::SetUp();
        root = Canvas();
        engine::Node* n = Box("Image", root, {0.f, 0.f}, {200.f, 100.f});
        img = n->AddComponent<NimboImage>();
        img->color({1.f, 0.5f, 0.25f, 0.8f});
        img->outlineColor = {0.1f, 0.2f, 0.3f, 0.4f};
        img->hueShift = 0.25f;
        img->saturation = 0.5f;
        img->value = 0.75f;
        img->grayscale = 0.6f;
    }
    // The first test calls this again to compare UVs with a mesh built from an earlier call, so
    // adding the same name twice must yield the same atlas rectangle.
    static const engine::ui::Sprite* Plain() { return engine::ui::UiAtlas::Get().AddSprite("Test/Plain", 64, 32, glm::vec4(0.f), {}); }
    static const engine::ui::Sprite* Framed()
    {
        // The x and z components are the left and right borders. At 40 units each they are wider
        // together than the 50-unit image the sliced test puts them in.
        return engine::ui::UiAtlas::Get().AddSprite("Test/Framed", 100, 100, glm::vec4(40.f, 10.f, 40.f, 10.f), {});
    }
    engine::Node* root = nullptr;
    NimboImage* img = nullptr;
};

TEST_F(UiColorTools, SpriteQuadPacksShaderParametersAndGradient)
{
    img->sprite(Plain());
    img->gradientType = GradientType::Vertical;
    img->gradientColor = {0.f, 0.f, 1.f, 0.1f};
    img->UpdateVerteces();
    const auto& v = img->mesh().vertices();
    // The corners run bottom left, top left, top right, bottom right, and the indices split them
    // into two triangles that share the diagonal from 0 to 2.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(img->mesh().indices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    const glm::vec4 uv = Plain()->outerUV();
    EXPECT_EQ(v[0].position, glm::vec3(-100.f, -50.f, 0.f));
    EXPECT_EQ(v[1].position, glm::vec3(-100.f, 50.f, 0.f));
    EXPECT_EQ(v[2].position, glm::vec3(100.f, 50.f, 0.f));
    EXPECT_EQ(v[0].uv0, glm::vec4(uv.x, uv.y, 0.f, 0.f));
    EXPECT_EQ(v[2].uv0, glm::vec4(uv.z, uv.w, 0.f, 0.f));
    for (const auto& x : v) {
        // On the sprite quad the outline is split in two: its alpha of 0.4 goes into uv1.x and its
        // RGB into the normal. The tangent then holds grey, hue, saturation and value, in that
        // order.
        EXPECT_EQ(x.uv1, glm::vec4(0.4f, 0.f, 0.f, 0.f));
        EXPECT_EQ(x.normal, glm::vec3(0.1f, 0.2f, 0.3f));
        EXPECT_EQ(x.tangent, glm::vec4(0.6f, 0.25f, 0.5f, 0.75f));
    }
    // Bottom corners take the gradient colour with the image's alpha.
    const glm::u8vec4 c{255, 128, 64, 204}, g{0, 0, 255, 204};
    // Channels are rounded to bytes: 0.5 gives 127.5 and becomes 128, 0.25 gives 63.75 and becomes
    // 64, and alpha 0.8 gives 204. The gradient's own alpha of 0.1 would give about 26, so 204
    // shows that it is dropped.
    EXPECT_EQ(v[0].color, g);
    EXPECT_EQ(v[3].color, g);
    EXPECT_EQ(v[1].color, c);
    EXPECT_EQ(v[2].color, c);
    img->gradientType = GradientType::Horizontal;
    img->UpdateVerteces();
    // Horizontal tints the right-hand corners 2 and 3, so vertex 0, which the vertical gradient
    // had tinted, must return to the plain colour.
    EXPECT_EQ(img->mesh().vertices()[2].color, g);
    EXPECT_EQ(img->mesh().vertices()[3].color, g);
    EXPECT_EQ(img->mesh().vertices()[0].color, c);
    // The drawn effect reads hue, saturation, value and grey from the tangent.
    EXPECT_EQ(img->VertexEffect(v[0]), glm::vec4(0.25f, 0.5f, 0.75f, 0.6f));
}

TEST_F(UiColorTools, DefaultQuadForFilledTiledAndSpriteless)
{
    struct Case {
        const engine::ui::Sprite* sprite;
        engine::ui::Image::Type type;
    };
    const Case cases[] = {{nullptr, engine::ui::Image::Type::Simple}, {Plain(), engine::ui::Image::Type::Filled},
                          {Plain(), engine::ui::Image::Type::Tiled}};
    for (const Case& k : cases) {
        img->sprite(k.sprite);
        img->type(k.type);
        img->fillAmount(0.3f);
        img->gradientType = GradientType::Vertical;
        img->UpdateVerteces();
        const auto& v = img->mesh().vertices();
        ASSERT_EQ(v.size(), 4u);
        // The UVs span 0 to 1 over the whole quad, not the sprite's atlas rectangle, even in the
        // two cases that have a sprite.
        EXPECT_EQ(v[0].uv0, glm::vec4(0.f, 0.f, 0.f, 0.f));
        EXPECT_EQ(v[1].uv0, glm::vec4(0.f, 1.f, 0.f, 0.f));
        EXPECT_EQ(v[2].uv0, glm::vec4(1.f, 1.f, 0.f, 0.f));
        EXPECT_EQ(v[3].uv0, glm::vec4(1.f, 0.f, 0.f, 0.f));
        EXPECT_EQ(v[2].position, glm::vec3(100.f, 50.f, 0.f)) << "the fill amount is ignored";
        for (const auto& x : v) {
            EXPECT_EQ(x.color, (glm::u8vec4{255, 128, 64, 204})) << "no gradient";
            EXPECT_EQ(x.uv1, glm::vec4(0.f));
            // Here hue, saturation and value sit in the normal, where the sprite quad keeps its
            // outline RGB, and only grey stays in the tangent. VertexEffect must return the same
            // four numbers for both layouts, so a change to either packing has to be matched
            // there.
            EXPECT_EQ(x.normal, glm::vec3(0.25f, 0.5f, 0.75f));
            EXPECT_EQ(x.tangent, glm::vec4(0.6f, 0.f, 0.f, 0.f));
        }
        EXPECT_EQ(img->VertexEffect(v[0]), glm::vec4(0.25f, 0.5f, 0.75f, 0.6f));
    }
}

TEST_F(UiColorTools, SlicedMeshBordersAndBorderlessFallback)
{
    img->type(engine::ui::Image::Type::Sliced);
    img->sprite(Plain());
    img->preserveAspect(true);
    img->UpdateVerteces();
    ASSERT_EQ(img->mesh().vertices().size(), 4u) << "no border: one quad";
    EXPECT_EQ(img->mesh().vertices()[2].position, glm::vec3(100.f, 50.f, 0.f)) << "aspect not preserved";

    img->sprite(Framed());
    engine::ui::Rt(img->node())->sizeDelta({50.f, 100.f});
    img->UpdateVerteces();
    const auto& v = img->mesh().vertices();
    // Nine quads with four vertices of their own make 36, so the centre column is still emitted
    // when its width is zero.
    ASSERT_EQ(v.size(), 36u);
    // Borders of 40 and 40 do not fit into 50, so both shrink by 50/80 to 25, which puts the
    // column edges at -25, 0, 0 and 25. Sorting comes first because unique drops only neighbouring
    // duplicates.
    std::vector<float> xs;
    for (const auto& x : v) xs.push_back(x.position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-25.f, 0.f, 25.f})) << "25-unit border columns, empty centre";
    const glm::vec4 inner = Framed()->innerUV();
    // Quads climb one column before the next begins: vertices 0 to 3 are the bottom left piece,
    // and 4 is the lower left corner of the piece above it.
    EXPECT_EQ(v[4].uv0.y, inner.y) << "second quad of the first column starts at the inner bottom";
}

// UpdateAspect writes to the images that FindAllChildImages last collected, and it replaces an
// image's own value instead of blending: 0.6 becomes 1. The group's node also needs a parent,
// which is why the group on the canvas root changes nothing even with a filled list.
TEST_F(UiColorTools, CanvasGroupPushesParameters)
{
    auto* group = root->AddComponent<NimboCanvasGroup>();
    group->grayscale = 1.f;
    group->UpdateAspect();
    EXPECT_EQ(img->grayscale, 0.6f) << "nothing before the list is filled";
    group->FindAllChildImages();
    ASSERT_EQ(group->m_nimboImages.size(), 1u);
    group->UpdateAspect();
    EXPECT_EQ(img->grayscale, 0.6f) << "the group has no parent: nothing";
    engine::Node* holder = Full("Holder", root);
    img->node()->SetParent(holder);
    auto* inner = holder->AddComponent<NimboCanvasGroup>();
    inner->grayscale = 1.f;
    // The search has to follow SetParent, since img only counts as a child image once it sits
    // under the holder.
    inner->FindAllChildImages();
    inner->UpdateAspect();
    EXPECT_EQ(img->grayscale, 1.f);
    EXPECT_EQ(img->mesh().vertices()[0].tangent.x, 1.f) << "rebuilt at once";
}

TEST_F(UiColorTools, PresetColoursAndVeil)
{
    ButtonColorPreset veil;
    veil.mainColor = {0.5f, 0.5f, 0.5f, 1.f};
    auto preset = std::make_shared<ButtonColorPreset>();
    preset->name = "Orange";
    preset->mainColor = {1.f, 0.5f, 0.f, 1.f};
    // The second argument asks for the veiled colour, which is read from the linked veil preset
    // for the same image type. White is the fallback both for an image type outside the enum and
    // for a missing veil preset.
    EXPECT_EQ(preset->GetColor(ButtonColorPreset::ImageType::MainColor, false), preset->mainColor);
    EXPECT_EQ(preset->GetColor(ButtonColorPreset::ImageType::Black, false), glm::vec4(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(preset->GetColor(static_cast<ButtonColorPreset::ImageType>(42), false), glm::vec4(1.f));
    {
        engine::LogCapture log;
        EXPECT_EQ(preset->GetColor(ButtonColorPreset::ImageType::MainColor, true), glm::vec4(1.f));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No blackVeil Preset in the scriptable Orange"));
    }
    preset->blackVeilColorPreset = std::make_shared<ButtonColorPreset>(veil);
    EXPECT_EQ(preset->GetColor(ButtonColorPreset::ImageType::MainColor, true), veil.mainColor);
    // The game's content hands the presets to the UI at start.
    Nimbo::UI::UiArt::Install({nullptr, nullptr, &Nimbo::Content::ButtonColorPresets::Get});
    // The asset stores just an enumerator, and GetColorPreset resolves it through the source
    // installed above, so Install has to run first.
    ButtonTypeAsset type;
    type.colorPreset = ButtonTypeAsset::ColorPreset::Green_2;
    EXPECT_EQ(type.colorPresetName(), "Green_2");
    ASSERT_NE(type.GetColorPreset(), nullptr);
    EXPECT_NE(type.GetColorPreset()->blackVeilColorPreset, nullptr);
}

TEST_F(UiColorTools, ChangersKeepUnchangedColoursAndNestedManagersOwnTheirs)
{
    auto preset = std::make_shared<ButtonColorPreset>();
    preset->mainColor = {0.2f, 0.6f, 1.f, 1.f};
    preset->darkColor0 = {0.1f, 0.3f, 0.5f, 1.f};
    preset->blackVeilColorPreset = std::make_shared<ButtonColorPreset>();
    auto* outer = root->AddComponent<GraphicColorChangerManager>();
    auto* changer = img->node()->AddComponent<GraphicColorChanger>();
    // Preserving alpha makes the target the preset's RGB with the image's own alpha. Below that is
    // (0.2, 0.6, 1) with 0.3, exactly the current colour, so there is nothing to assign.
    changer->m_preserveAlpha = true;
    engine::Node* nested = Box("Nested", root, {0.f, 300.f}, {100.f, 100.f});
    auto* nestedManager = nested->AddComponent<GraphicColorChangerManager>();
    auto* nestedImage = nested->AddComponent<engine::ui::Image>();
    auto* nestedChanger = nested->AddComponent<GraphicColorChanger>();
    nestedChanger->m_imageType = ButtonColorPreset::ImageType::DarkColor0;
    nestedChanger->m_hiddenInBlackVeil = true;

    img->color({0.2f, 0.6f, 1.f, 0.3f});
    // Clears the dirty state left by the colour change, so that the verticesDirty check below
    // reflects UpdateColors alone.
    img->Rebuild();
    outer->colorPreset = preset;
    outer->UpdateColors();
    EXPECT_EQ(img->color(), glm::vec4(0.2f, 0.6f, 1.f, 0.3f)) << "faded graphic stays faded";
    EXPECT_FALSE(img->verticesDirty()) << "nothing reassigned";
    EXPECT_EQ(nestedImage->color(), glm::vec4(1.f)) << "the nested manager's changer is not the outer one's";
    ASSERT_EQ(outer->list.size(), 1u);

    nestedManager->colorPreset = preset;
    // The argument is the interactable state, so false means veiled. A changer hidden in the veil
    // disables its graphic, and the later call with true enables it again and applies its colour.
    nestedManager->UpdateColors(false);
    EXPECT_FALSE(nestedImage->enabled()) << "hidden while veiled";
    EXPECT_TRUE(nestedManager->IsCurrentlyBlackVeil());
    nestedManager->UpdateColors(true);
    EXPECT_TRUE(nestedImage->enabled());
    EXPECT_EQ(nestedImage->color(), preset->darkColor0);
}

TEST(UiExtendedColor, TableValues)
{
    EXPECT_EQ(ExtendedColor::Alphaise(ExtendedColor::Red, 0.5f), glm::vec4(1.f, 0.f, 0.f, 0.5f));
    // Exact equality ties the table to byte values: 128 stands for 128/255, about 0.502, so an
    // entry written as 0.5 would fail.
    EXPECT_EQ(ExtendedColor::Gray, ExtendedColor::Rgb(128, 128, 128));
    EXPECT_EQ(ExtendedColor::Green, ExtendedColor::Rgb(0, 128, 0));
    EXPECT_EQ(ExtendedColor::TalvoYellow, ExtendedColor::Rgb(255, 196, 0));
    EXPECT_EQ(ExtendedColor::BestRed, ExtendedColor::Rgb(255, 24, 0));
    EXPECT_EQ(ExtendedColor::LightGoldenodYellow, ExtendedColor::Rgb(250, 250, 210));
    EXPECT_EQ(ExtendedColor::PaleVioletred, ExtendedColor::Rgb(219, 112, 147));
    EXPECT_EQ(ExtendedColor::YellowGreen, ExtendedColor::Rgb(154, 205, 50));
    EXPECT_EQ(ExtendedColor::AliceBlue.a, 1.f);
}

} // namespace
