// With a renderer, UI sprites and glyphs are painted ahead on start-up
// workers; what lands in the atlas must be what painting on first draw gave.

#include "GfxTestSupport.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "engine/uikit/Font.h"
#include "engine/uikit/UiAtlas.h"

namespace {

// The region of the atlas a sprite or glyph owns, rows top to bottom.
std::vector<uint8_t> Region(int x, int y, int w, int h)
{
    const engine::gfx::Texture& t = engine::ui::UiAtlas::Get().texture();
    std::vector<uint8_t> out(static_cast<size_t>(w * h * 4));
    for (int row = 0; row < h; ++row)
        std::memcpy(&out[static_cast<size_t>(row * w * 4)], &t.pixels()[static_cast<size_t>(((y + row) * t.width() + x) * 4)],
                    static_cast<size_t>(w * 4));
    return out;
}

void Checker(std::span<uint8_t> px, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 9);
            p[1] = static_cast<uint8_t>(y * 7);
            p[2] = (x + y) % 2 ? 255 : 0;
            p[3] = static_cast<uint8_t>(128 + x);
        }
}

} // namespace

TEST(UiAtlasPaintAhead, SpritesLandAsTheirPainterPaintsThemWhicheverThreadPainted)
{
    if (!gfxtest::GlEnvironment::Get().ready) GTEST_SKIP() << gfxtest::GlEnvironment::Get().reason;
    auto& atlas = engine::ui::UiAtlas::Get();
    std::vector<uint8_t> expected(static_cast<size_t>(24 * 16 * 4));
    Checker(expected, 24, 16);

    // One painted ahead and taken once done, one taken at once (made on the spot if no worker began it).
    std::atomic<int> painted{0};
    const auto* waited = atlas.AddSprite("Test/PaintedAhead", 24, 16, glm::vec4(0.f), [&](std::span<uint8_t> px, int w, int h) {
        Checker(px, w, h);
        ++painted;
    });
    const auto* at = atlas.AddSprite("Test/TakenAtOnce", 24, 16, glm::vec4(0.f), Checker);
    atlas.Ensure(*at);
    for (int i = 0; i < 200 && painted == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    atlas.Ensure(*waited);
    atlas.Ensure(*waited);

    EXPECT_EQ(painted.load(), 1) << "painted once, ahead or not";
    EXPECT_EQ(Region(waited->x, waited->y, 24, 16), expected);
    EXPECT_EQ(Region(at->x, at->y, 24, 16), expected);
}

TEST(UiAtlasPaintAhead, GlyphsBakedAheadAreDistanceImagesOfTheirShape)
{
    if (!gfxtest::GlEnvironment::Get().ready) GTEST_SKIP() << gfxtest::GlEnvironment::Get().reason;
    const engine::ui::Font& font = engine::ui::Font::Default();
    if (!font.loaded()) GTEST_SKIP() << "no UI font on this machine";
    const engine::ui::Font::Glyph& o = font.Get(U'O');
    ASSERT_GE(o.atlasX, 0);
    font.Ensure(o);
    const int w = static_cast<int>(o.size.x), h = static_cast<int>(o.size.y);
    // One channel, the distance: outside at the corner, inside on the ring
    // left of centre, outside again in the hole.
    const engine::gfx::Texture& t = engine::ui::UiAtlas::Get().glyphTexture();
    ASSERT_EQ(t.bytesPerPixel(), 1);
    const auto alpha = [&](int x, int y) {
        return t.pixels()[static_cast<size_t>((o.atlasY + y) * t.width() + o.atlasX + x)];
    };
    EXPECT_LT(alpha(0, 0), 128);
    EXPECT_LT(alpha(w / 2, h / 2), 128);
    int inside = 0;
    for (int x = 0; x < w / 2; ++x) inside += alpha(x, h / 2) > 128;
    EXPECT_GT(inside, 0);
}
