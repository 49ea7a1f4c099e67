/*
 * Paints the shop icons from distance functions and registers them as sprites on the atlas's Items
 * page. ItemIcon picks one of three painters by content type and passes it the item's two colours;
 * ItemIconOutline draws a glow that depends on the type alone. Each painter lays down its shadow
 * first and its highlights late, since later shapes cover earlier ones.
 */
#include "game/content/progress/ItemIcons.h"

#include <cmath>
#include <numbers>

#include "engine/uikit/UiAtlas.h"
#include "game/content/ui/ShapePainter.h"

namespace Nimbo::Content {

namespace {
using glm::vec2;
using glm::vec4;
using namespace Content::shape;

// The coordinates in the painters are written for this canvas, with its centre at (64, 64) and y
// running upward, so a new size means revisiting them.
constexpr int kSize = 128;
constexpr float kPi = std::numbers::pi_v<float>;
const vec4 kInk{0.09f, 0.13f, 0.22f, 1.f};

// Scales the colour and leaves alpha as it is. A factor above 1 can take a bright channel past 1:
// 0.9 * 1.15 = 1.035.
vec4 Shade(vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void Turret(ShapePainter& p, vec4 main, vec4 accent)
{
    auto base = [](vec2 q) { return Box(q, {64.f, 34.f}, {42.f, 14.f}, 10.f); };
    auto head = [](vec2 q) { return Circle(q, {64.f, 66.f}, 26.f); };
    auto barrel = [](vec2 q) { return Segment(q, {64.f, 70.f}, {100.f, 104.f}, 9.f); };
    // The minimum of the distances joins the three shapes into one, and subtracting 5 grows it by
    // the outline's width, so the shadow follows the outlined silhouette.
    p.Shadow([&](vec2 q) { return std::min({base(q), head(q), barrel(q)}) - 5.f; }, {0.f, -4.f}, 5.f, 0.3f);
    // The barrel comes first so that the head, drawn after it, hides its lower end.
    p.Outlined(barrel, accent, kInk, 5.f);
    p.Outlined(base, main, kInk, 5.f);
    p.Outlined(head, Shade(main, 1.15f), kInk, 5.f);
    p.Fill([](vec2 q) { return Circle(q, {56.f, 74.f}, 7.f); }, vec4(1.f, 1.f, 1.f, 0.6f));
    for (float x : {36.f, 64.f, 92.f}) p.Fill([x](vec2 q) { return Box(q, {x, 34.f}, {5.f, 5.f}, 1.f); }, accent);
}

void Tile(ShapePainter& p, vec4 main, vec4 accent)
{
    auto rim = [](vec2 q) { return Box(q, {64.f, 60.f}, {48.f, 40.f}, 12.f); };
    // Box takes half sizes, so the rim spans 20 to 100 in height and the top 38 to 98. The 18 left
    // below against 2 above make the tile look seen from the front.
    auto top = [](vec2 q) { return Box(q, {64.f, 68.f}, {40.f, 30.f}, 9.f); };
    p.Shadow([&](vec2 q) { return rim(q) - 5.f; }, {0.f, -4.f}, 5.f, 0.3f);
    p.Outlined(rim, accent, kInk, 5.f);
    p.Gradient(top, Shade(main, 0.85f), Shade(main, 1.15f));
    p.Fill([](vec2 q) { return Box(q, {52.f, 82.f}, {18.f, 5.f}, 4.f); }, vec4(1.f, 1.f, 1.f, 0.55f));
}

void Burst(ShapePainter& p, vec4 main, vec4 accent)
{
    // Sixteen corners 22.5 degrees apart, at radius 54 and 24 in turn, give eight points. Corner 0
    // is at (118, 64); with the outline of 5 the star still ends inside the canvas.
    vec2 star[16];
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * kPi / 8.f;
        const float r = i % 2 == 0 ? 54.f : 24.f;
        star[i] = vec2(64.f, 64.f) + r * vec2(std::cos(a), std::sin(a));
    }
    auto burst = [&](vec2 q) { return Polygon(q, star); };
    p.Shadow([&](vec2 q) { return burst(q) - 4.f; }, {0.f, -4.f}, 5.f, 0.3f);
    p.Outlined(burst, main, kInk, 5.f);
    p.Fill([](vec2 q) { return Circle(q, {64.f, 64.f}, 16.f); }, accent);
    p.Fill([](vec2 q) { return Circle(q, {58.f, 70.f}, 5.f); }, vec4(1.f, 1.f, 1.f, 0.8f));
}
} // namespace

// The name is the sprite's key, so it must differ between items of different looks. Type and
// colours are captured by value, which lets the painter run after this call has returned.
const engine::ui::Sprite* ItemIcon(UnlockableContentType type, const std::string& name, glm::vec4 main, glm::vec4 accent)
{
    return engine::ui::UiAtlas::Get().AddSprite("Nimbo/Item/" + name, kSize, kSize, vec4(0.f),
                                                [type, main, accent](std::span<uint8_t> px, int w, int h) {
                                                    ShapePainter p(w, h);
                                                    switch (type) {
                                                    case UnlockableContentType::CHARACTER_SKIN: Turret(p, main, accent); break;
                                                    case UnlockableContentType::HAIRCUT: Tile(p, main, accent); break;
                                                    default: Burst(p, main, accent); break;
                                                    }
                                                    p.WriteTo(px);
                                                },
                                                vec4(0.f), engine::ui::UiAtlas::Page::Items);
}

// The key holds just the type's number, so calls for items of one type share a key, and the
// picture behind it is the same each time.
const engine::ui::Sprite* ItemIconOutline(UnlockableContentType type)
{
    // A soft glow behind the icon, the same for every item of the type.
    return engine::ui::UiAtlas::Get().AddSprite(
        "Nimbo/ItemOutline/" + std::to_string(static_cast<int>(type)), kSize, kSize, vec4(0.f),
        [](std::span<uint8_t> px, int w, int h) {
            ShapePainter p(w, h);
            p.Fill([](vec2 q) { return Circle(q, {64.f, 64.f}, 58.f); }, vec4(1.f, 1.f, 1.f, 0.35f), 14.f);
            p.WriteTo(px);
        },
        vec4(0.f), engine::ui::UiAtlas::Page::Items);
}

} // namespace Nimbo::Content
