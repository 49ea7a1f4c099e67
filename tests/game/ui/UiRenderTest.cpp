// A panel with buttons, text and a radial gauge drawn offscreen at full HD
// portrait and at half that size; checked by tolerant image statistics.

#include "UiTestFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/gfx/Graphics.h"
#include "engine/runtime/EglContext.h"
#include "game/content/ui/UiSprites.h"

using namespace uitest;
using Nimbo::Content::UiSprites;

namespace {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    // y from the top.
    glm::vec3 At(int x, int y) const
    {
        // Four bytes per pixel, rows one after another: in a frame 1080 wide, pixel (20, 20)
        // starts at (20 * 1080 + 20) * 4 = 86480. Neither coordinate is checked against the size.
        const uint8_t* p = &px[static_cast<size_t>((y * width + x) * 4)];
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    }
};

// Straight-line distance in RGB with channels from 0 to 1, so black to white is about 1.73. The
// limits in the tests are on this scale.
float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

// Build() paints with these colours and the tests compare against them, so a change here moves
// both together.
const glm::vec3 kBackdrop{0.42f, 0.23f, 0.78f};
const glm::vec3 kPanel{1.f, 1.f, 1.f};
const glm::vec3 kGreen{0.25f, 0.83f, 0.29f};
const glm::vec3 kGauge{1.f, 0.78f, 0.1f};

class UiRender : public UiGameFixture {
protected:
    static void SetUpTestSuite()
    {
        std::string reason;
        // release() hands the context to a plain static pointer. The null check lets a repeated
        // run of the suite in one process reuse it instead of making another.
        if (!s_context) s_context = engine::platform::EglContext::Create(&reason).release();
        s_ready = s_context && engine::gfx::Graphics::Initialize(1080, 1920, true, &reason);
        if (!s_ready) s_reason = reason;
    }
    // The context stays up until exit: terminating EGL makes the driver unload
    // with a few of its own allocations unfreed, which leak checkers report.
    static void TearDownTestSuite() { engine::gfx::Graphics::Shutdown(); }
    void SetUp() override
    {
        // Skipping returns from SetUp before the base class has set anything up, and the test body
        // does not run.
        if (!s_ready) GTEST_SKIP() << "no offscreen GL: " << s_reason;
        UiGameFixture::SetUp();
        // Takes back the fixed 1080 by 1920 of the base fixture, because these tests draw at two
        // sizes.
        engine::ui::UiSystem::Get().SetScreenSize(0, 0);
    }

    static engine::ui::Image* Img(engine::Node* parent, const std::string& name, const char* sprite, glm::vec2 pos, glm::vec2 size,
                                  glm::vec3 color, engine::ui::Image::Type type = engine::ui::Image::Type::Sliced)
    {
        engine::Node* n = Box(name, parent, pos, size);
        auto* img = n->AddComponent<engine::ui::Image>();
        img->sprite(UiSprites::Get(sprite));
        img->type(type);
        img->color({color, 1.f});
        return img;
    }
    // The text stretches over its parent, so callers pass a Box that sets the place and size of
    // the label.
    static engine::ui::Text* Label(engine::Node* parent, const std::string& text, float size, glm::vec3 color, float outline)
    {
        engine::Node* n = Full("Label", parent);
        auto* t = n->AddComponent<engine::ui::Text>();
        t->text(text);
        t->fontSize(size);
        t->alignment(engine::ui::TextAlignment::Center);
        t->color({color, 1.f});
        t->outlineWidth(outline);
        t->outlineColor({0.1f, 0.12f, 0.25f, 1.f});
        return t;
    }

    void Build()
    {
        // Positions count from the centre of the parent with y upwards, while the image counts
        // from its top. The header at y = 520 therefore lands on row 960 - 520 = 440 at full size.
        // Siblings made later are drawn over earlier ones, so each shadow comes before its body.
        engine::Node* root = Canvas();
        Full("Backdrop", root)->AddComponent<engine::ui::Image>()->color({kBackdrop, 1.f});
        Img(root, "PanelShadow", "RoundRectShadow", {0.f, -12.f}, {900.f, 1220.f}, {0.f, 0.f, 0.f});
        engine::ui::Image* panel = Img(root, "Panel", "RoundRect", {0.f, 0.f}, {880.f, 1200.f}, kPanel);
        Img(panel->node(), "Header", "RoundRect", {0.f, 520.f}, {880.f, 160.f}, {0.18f, 0.61f, 1.f});
        Label(Box("Title", panel->node(), {0.f, 520.f}, {800.f, 140.f}), "UPGRADES", 84.f, {1.f, 1.f, 1.f}, 0.18f);
        Img(panel->node(), "GaugeBack", "GaugeBack", {0.f, 170.f}, {420.f, 420.f}, {1.f, 1.f, 1.f}, engine::ui::Image::Type::Simple);
        auto* gauge = Img(panel->node(), "Gauge", "GaugeRing", {0.f, 170.f}, {420.f, 420.f}, kGauge, engine::ui::Image::Type::Filled);
        gauge->fillMethod(engine::ui::Image::FillMethod::Radial360);
        gauge->fillOrigin(2);
        // 65 % of the circle is 234 degrees, clockwise from the top. The right side at 90 degrees
        // is filled, the upper left at 315 is not. PanelIsCrispAtBothSizes samples both places.
        gauge->fillAmount(0.65f);
        Label(Box("Percent", panel->node(), {0.f, 170.f}, {300.f, 140.f}), "65<size=60%>%</size>", 110.f, {0.1f, 0.12f, 0.25f}, 0.f);
        for (int i = 0; i < 2; ++i) {
            // Gives -220 and -440. The first button is thus centred on row 960 + 220 = 1180, the
            // row the crispness test scans.
            const float y = -220.f - 220.f * static_cast<float>(i);
            const glm::vec3 main = i == 0 ? kGreen : glm::vec3(1.f, 0.29f, 0.33f);
            Img(panel->node(), "ButtonShadow" + std::to_string(i), "RoundRect", {0.f, y - 14.f}, {600.f, 170.f}, main * 0.7f);
            engine::ui::Image* body = Img(panel->node(), "Button" + std::to_string(i), "RoundRect", {0.f, y}, {600.f, 170.f}, main);
            Img(body->node(), "Coin", "Coin", {-200.f, 0.f}, {110.f, 110.f}, {1.f, 1.f, 1.f}, engine::ui::Image::Type::Simple);
            Label(Box("Text", body->node(), {50.f, 0.f}, {420.f, 150.f}), i == 0 ? "1.25K" : "PLAY", 80.f, {1.f, 1.f, 1.f}, 0.2f);
        }
        const char* icons[] = {"Icon/Settings", "Icon/Shop", "Icon/Home", "Icon/Lock", "Icon/Sound", "Icon/Lightning"};
        for (int i = 0; i < 6; ++i)
            Img(root, std::string("Icon") + std::to_string(i), icons[i], {-375.f + 150.f * static_cast<float>(i), -760.f}, {120.f, 120.f},
                {1.f, 1.f, 1.f}, engine::ui::Image::Type::Simple);
    }

    // The order matters: resize, then step so the canvas can lay itself out for the new size, then
    // draw and read back.
    Frame Render(int width, int height)
    {
        engine::gfx::Graphics::Resize(width, height);
        Step(2);
        engine::gfx::Graphics::RenderFrame();
        Frame f;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(engine::gfx::Graphics::ReadLastFrame(f.px, f.width, f.height));
        if (const char* dir = std::getenv("SHARDFALL_UI_SNAPSHOTS")) {
            const std::string path = std::string(dir) + "/ui_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
            engine::gfx::WritePng(path, f.width, f.height, f.px);
        }
        return f;
    }

    // Pixels of a scan line between two colours that are neither: a crisp
    // edge has at most a couple of them.
    static int SoftPixels(const Frame& f, int y, int x0, int x1, glm::vec3 a, glm::vec3 b)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            const glm::vec3 c = f.At(x, y);
            // A pixel counts as soft only if it is more than 0.08 away from both colours, so
            // slight noise in the flat areas is not taken for an edge.
            if (Distance(c, a) > 0.08f && Distance(c, b) > 0.08f) ++n;
        }
        return n;
    }

    static inline engine::platform::EglContext* s_context = nullptr; // never destroyed, see above
    static inline bool s_ready = false;
    static inline std::string s_reason;
};

TEST_F(UiRender, PanelIsCrispAtBothSizes)
{
    Build();
    for (const float s : {1.f, 0.5f}) {
        const Frame f = Render(static_cast<int>(1080 * s), static_cast<int>(1920 * s));
        ASSERT_EQ(f.width, static_cast<int>(1080 * s));
        // Points are written in full HD coordinates and scaled here: (270, 1180) reads pixel (135,
        // 590) at half size.
        auto at = [&](float x, float y) { return f.At(static_cast<int>(x * s), static_cast<int>(y * s)); };
        EXPECT_LT(Distance(at(20, 20), kBackdrop), 0.05f) << s;
        // This point lies 90 above the gauge's centre, inside the ring and just over the percent
        // label's box, which begins at row 720.
        EXPECT_LT(Distance(at(540, 700), kPanel), 0.05f) << s;
        // The first button's body, left of its coin, and its crisp left edge.
        EXPECT_LT(Distance(at(270, 1180), kGreen), 0.05f) << s;
        // The button spans columns 240 to 840 and its coin begins at 285. Scanning 200 to 280 thus
        // crosses the left edge once and stops short of the coin.
        EXPECT_LE(SoftPixels(f, static_cast<int>(1180 * s), static_cast<int>(200 * s), static_cast<int>(280 * s), kPanel, kGreen), 2) << s;
        // Gauge: filled clockwise from the top for 65 %: right side filled, upper left not.
        const float cy = 960.f - 170.f, r = 210.f - 44.f;
        EXPECT_LT(Distance(at(540 + r, cy), kGauge), 0.12f) << s;
        // 0.7 is close to the cosine of 45 degrees, so the point stays on the ring's radius, about
        // 164 against 166.
        EXPECT_GT(Distance(at(540 - r * 0.7f, cy - r * 0.7f), kGauge), 0.3f) << s;
        // Title text: white glyphs with dark outlines on the blue header.
        int white = 0, dark = 0;
        // Every second row and column gives 40 * 240 = 9600 samples at either size. At half size
        // each sample falls on its own pixel, so the same limits serve both.
        for (int y = 400; y < 480; y += 2)
            for (int x = 300; x < 780; x += 2) {
                const glm::vec3 c = at(static_cast<float>(x), static_cast<float>(y));
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
                if (c.r < 0.25f && c.g < 0.25f && c.b < 0.35f) ++dark;
            }
        EXPECT_GT(white, 300) << s;
        EXPECT_GT(dark, 100) << s;
        // The whole screen, with its sprites and text, has to fit in five draw calls. An element
        // that breaks batching shows up here.
        EXPECT_LE(engine::ui::UiSystem::Get().batch().drawCallCount(), 5) << s;
    }
}

TEST_F(UiRender, HalfSizeMatchesTheFullSizeDownsampled)
{
    Build();
    const Frame big = Render(1080, 1920);
    const Frame small = Render(540, 960);
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < 960; y += 3)
        for (int x = 0; x < 540; x += 3) {
            // Averages the 2 by 2 block of the large frame that covers one pixel of the small one.
            const glm::vec3 b = (big.At(2 * x, 2 * y) + big.At(2 * x + 1, 2 * y) + big.At(2 * x, 2 * y + 1) + big.At(2 * x + 1, 2 * y + 1)) * 0.25f;
            sum += Distance(b, small.At(x, y));
            ++count;
        }
    // Edges and glyphs may differ locally between the sizes. The mean over 180 * 320 = 57600
    // samples stays low unless the layout or the colours shift.
    EXPECT_LT(sum / count, 0.04) << "mean colour difference";
}

} // namespace
