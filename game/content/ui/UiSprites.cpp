/*
 * Holds the recipes for the named UI sprites and turns one into pixels when it is asked for. Build
 * fills a map from name to size, border and paint function, and Defs keeps that map for the life
 * of the program. A request looks in the UI atlas first and then in the map; on a hit there, the
 * atlas gets a callback that runs the recipe on a ShapePainter and writes out the result. Shapes
 * are signed distances combined with Union and Cut, in pixels with y running up, and later paint
 * calls cover earlier ones.
 */
#include "game/content/ui/UiSprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/uikit/UiAtlas.h"
#include "game/content/ui/ShapePainter.h"

namespace Nimbo::Content {

namespace {
using glm::vec2;
using glm::vec4;
using namespace shape;

constexpr float kPi = std::numbers::pi_v<float>;
const vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const vec4 kInk{0.09f, 0.13f, 0.22f, 1.f}; // icon outlines
const vec4 kGold{1.f, 0.78f, 0.1f, 1.f};
const vec4 kGoldDark{0.88f, 0.52f, 0.f, 1.f};
const vec4 kGoldLight{1.f, 0.93f, 0.55f, 1.f};

// Takes 0xRRGGBB, with alpha passed apart: Hex(0xF0A000, 0.8f) gives about (0.94, 0.63, 0, 0.8).
vec4 Hex(unsigned rgb, float a = 1.f)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, a};
}

// Negative means inside, so the smaller distance is inside when either shape is.
float Union(float a, float b) { return std::min(a, b); }
// Keeps a where b is not: negating b turns its inside into outside. A point 10 px deep in a and 3
// px deep in b gives max(-10, 3) = 3, which is outside.
float Cut(float a, float b) { return std::max(a, -b); }

// Turns p about c, counter-clockwise for positive a. To draw a shape turned by an angle, turn the
// queried point by the negative of it and test the unturned shape.
vec2 Rot(vec2 p, vec2 c, float a)
{
    const vec2 q = p - c;
    return c + vec2(q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a));
}

// One sprite recipe. It stays in the map returned by Defs, so paint must own whatever it captures.
struct Def {
    int w, h;
    // Nine-slice margins in pixels; zero for sprites that are not sliced.
    glm::vec4 border;
    // Receives the painter and the sprite's width and height.
    std::function<void(ShapePainter&, float, float)> paint;
};

// An icon: white shape with a dark outline and a soft shadow under it.
Def Icon(std::function<float(vec2)> sdf, float outline = 7.f)
{
    // sdf and outline are captured by value because the paint function outlives this call.
    return {128, 128, vec4(0.f), [sdf, outline](ShapePainter& p, float, float) {
                // Subtracting the outline grows the shape by that much, so the shadow falls from
                // the outer edge of the ink and not from the white shape.
                p.Shadow([&](vec2 q) { return sdf(q) - outline; }, {0.f, -5.f}, 6.f, 0.3f);
                p.Outlined(sdf, kWhite, kInk, outline);
            }};
}

// Paints the coin back to front, with its radius taken from the width: 128 px gives r = 54 and
// leaves 10 px around it for the shadow.
void Coin(ShapePainter& p, float w, float h)
{
    const vec2 c{w * 0.5f, h * 0.5f};
    const float r = w * 0.5f - 10.f;
    p.Shadow([&](vec2 q) { return Circle(q, c, r); }, {0.f, -4.f}, 6.f, 0.35f);
    p.Fill([&](vec2 q) { return Circle(q, c, r); }, kGoldDark);
    // The face is 7 px smaller than the rim and raised by 3, so the dark disc shows 4 px at the
    // top and 10 px at the bottom, which reads as thickness.
    p.Gradient([&](vec2 q) { return Circle(q, c + vec2(0.f, 3.f), r - 7.f); }, kGold, kGoldLight);
    p.Fill([&](vec2 q) { return Ring(Circle(q, c + vec2(0.f, 3.f), r - 17.f), 2.5f); }, Hex(0xF0A000, 0.8f));
    // A five-point star on the face.
    vec2 star[10];
    // Ten corners 36 degrees apart, starting straight up, alternate between tips at 0.42 r and
    // notches at 0.18 r (about 22.7 and 9.7 px for r = 54). The centre is raised by 3 px to match
    // the face.
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
        const float rr = (i % 2 == 0 ? 0.42f : 0.18f) * r;
        star[i] = c + vec2(0.f, 3.f) + rr * vec2(std::cos(a), std::sin(a));
    }
    // Taking 1.5 off the distance grows the star by 1.5 px and rounds its tips.
    p.Fill([&](vec2 q) { return Polygon(q, star) - 1.5f; }, Hex(0xE08A00));
    // A small glint to the upper left, as y runs up.
    p.Fill([&](vec2 q) { return Circle(q, c + vec2(-r * 0.45f, r * 0.45f), r * 0.12f); }, vec4(1.f, 1.f, 1.f, 0.7f));
}

// Makes the whole table. The transparent comparator std::less<> lets Get search by string_view
// without building a string. The struck-through variants are made last because they copy icons
// defined before them.
std::map<std::string, Def, std::less<>> Build()
{
    std::map<std::string, Def, std::less<>> d;
    // Tintable frames (nine-sliced): fill, outline, soft shadow.
    d["RoundRect"] = {128, 128, vec4(48.f), [](ShapePainter& p, float w, float h) {
                          // The box runs from 2 to 126 with a corner radius of 40, so each corner
                          // ends at 42, inside the 48 px border, and is not stretched when sliced.
                          p.Fill([&](vec2 q) { return Box(q, {w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, 40.f); }, kWhite);
                      }};
    d["RoundRectOutline"] = {128, 128, vec4(48.f), [](ShapePainter& p, float w, float h) {
                                 // The ring lies 4 px either side of a box of half size 58 and
                                 // radius 36. Its outer edge is therefore half size 62 and radius
                                 // 40, the same edge as RoundRect, and the two line up when
                                 // stacked.
                                 p.Fill([&](vec2 q) { return Ring(Box(q, {w / 2, h / 2}, {w / 2 - 6, h / 2 - 6}, 36.f), 4.f); }, kWhite);
                             }};
    d["RoundRectShadow"] = {160, 160, vec4(64.f), [](ShapePainter& p, float w, float h) {
                                // The box stops 20 px short of each side to leave room for the
                                // blur. Its corners end at 60, within the 64 px border.
                                p.Shadow([&](vec2 q) { return Box(q, {w / 2, h / 2}, {w / 2 - 20, h / 2 - 20}, 40.f); }, {0.f, 0.f}, 24.f, 0.45f);
                            }};
    d["Pill"] = {128, 128, vec4(60.f, 60.f, 60.f, 60.f), [](ShapePainter& p, float w, float h) {
                     // The radius equals the half size, so this is a circle until it is stretched.
                     // The 60 px borders leave a middle strip of 8 px, over which the curve drops
                     // only about 0.13 px, so the stretched edge looks straight.
                     p.Fill([&](vec2 q) { return Box(q, {w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, 62.f); }, kWhite);
                 }};
    d["Circle"] = {128, 128, vec4(0.f), [](ShapePainter& p, float w, float) {
                       p.Fill([&](vec2 q) { return Circle(q, {w / 2, w / 2}, w / 2 - 2); }, kWhite);
                   }};
    d["Ring"] = {128, 128, vec4(0.f), [](ShapePainter& p, float w, float) {
                     p.Fill([&](vec2 q) { return Ring(Circle(q, {w / 2, w / 2}, w / 2 - 10), 8.f); }, kWhite);
                 }};
    d["GaugeRing"] = {256, 256, vec4(0.f), [](ShapePainter& p, float w, float) {
                          // The band covers radii 84 to 124. GaugeBack uses the same centre line,
                          // so a change to one radius needs the same change in the other.
                          p.Fill([&](vec2 q) { return Ring(Circle(q, {w / 2, w / 2}, w / 2 - 24), 20.f); }, kWhite);
                      }};
    d["GaugeBack"] = {256, 256, vec4(0.f), [](ShapePainter& p, float w, float) {
                          const vec2 c{w / 2, w / 2};
                          p.Shadow([&](vec2 q) { return Ring(Circle(q, c, w / 2 - 24), 23.f); }, {0.f, -3.f}, 4.f, 0.3f);
                          // With a half width of 23 against GaugeRing's 20, the dark band shows 3
                          // px on both sides of the gauge laid over it.
                          p.Fill([&](vec2 q) { return Ring(Circle(q, c, w / 2 - 24), 23.f); }, Hex(0x1B2740, 0.85f));
                      }};
    d["Glow"] = {64, 64, vec4(0.f), [](ShapePainter& p, float w, float) {
                     p.Shadow([&](vec2 q) { return Circle(q, {w / 2, w / 2}, 4.f); }, {0.f, 0.f}, 52.f, 1.f);
                 }};
    d["Sparkle"] = {64, 64, vec4(0.f), [](ShapePainter& p, float w, float) {
                        const vec2 c{w / 2, w / 2};
                        vec2 star[8];
                        // Eight corners 45 degrees apart, alternating between radius 28 and 7,
                        // make a four-point star with its tips on the axes.
                        for (int i = 0; i < 8; ++i) {
                            const float a = static_cast<float>(i) * kPi / 4.f;
                            star[i] = c + (i % 2 == 0 ? 28.f : 7.f) * vec2(std::cos(a), std::sin(a));
                        }
                        p.Fill([&](vec2 q) { return Polygon(q, star); }, kWhite);
                    }};
    d["Shine"] = {64, 256, vec4(0.f), [](ShapePainter& p, float w, float h) {
                      // A slanted band 0.6 of the width across: for w = 64 it runs from 22.4 to
                      // 60.8 at the bottom and from 3.2 to 41.6 at the top.
                      vec2 band[4] = {{w * 0.35f, 0.f}, {w * 0.95f, 0.f}, {w * 0.65f, h}, {w * 0.05f, h}};
                      // A softness of 3 in place of the default 1 blurs the edges of the band.
                      p.Fill([&](vec2 q) { return Polygon(q, band); }, vec4(1.f, 1.f, 1.f, 0.55f), 3.f);
                  }};
    d["Badge"] = {96, 96, vec4(0.f), [](ShapePainter& p, float w, float) {
                      const vec2 c{w / 2, w / 2};
                      p.Shadow([&](vec2 q) { return Circle(q, c, 38.f); }, {0.f, -3.f}, 5.f, 0.35f);
                      p.Outlined([&](vec2 q) { return Circle(q, c, 34.f); }, Hex(0xFF3B4A), kWhite, 5.f);
                  }};
    // Coin is a free function because Icon/DoubleMoney paints the same coin under its glyphs.
    d["Coin"] = {128, 128, vec4(0.f), Coin};
    d["CoinOutline"] = {128, 128, vec4(0.f), [](ShapePainter& p, float w, float) {
                            // Radius 60 against the coin's 54, so a 6 px rim shows when this lies
                            // behind a coin of the same size.
                            p.Fill([&](vec2 q) { return Circle(q, {w / 2, w / 2}, w / 2 - 4.f); }, Hex(0x6B3D00));
                        }};

    // Powers, in colour.
    d["Icon/Meteorite"] = {128, 128, vec4(0.f), [](ShapePainter& p, float, float) {
                               vec2 tail[4] = {{60, 82}, {118, 122}, {96, 70}, {80, 50}};
                               // The tail goes down before the rock, which then hides its blunt
                               // end. The smaller yellow flame lies over the orange one.
                               p.Fill([&](vec2 q) { return Polygon(q, tail) - 6.f; }, Hex(0xFF8A00));
                               vec2 inner[4] = {{62, 76}, {104, 106}, {88, 68}, {74, 56}};
                               p.Fill([&](vec2 q) { return Polygon(q, inner) - 3.f; }, Hex(0xFFD23F));
                               auto rock = [](vec2 q) { return Circle(q, {50, 52}, 34.f); };
                               p.Shadow(rock, {0.f, -4.f}, 6.f, 0.3f);
                               p.Outlined(rock, Hex(0x9A7B62), kInk, 6.f);
                               // The three craters reach at most about 23 px from the rock's
                               // centre, well within its radius of 34, so none touches the ink
                               // outline.
                               p.Fill([](vec2 q) { return Circle(q, {40, 62}, 8.f); }, Hex(0x6E5442));
                               p.Fill([](vec2 q) { return Circle(q, {62, 40}, 6.f); }, Hex(0x6E5442));
                               p.Fill([](vec2 q) { return Circle(q, {38, 38}, 4.f); }, Hex(0x6E5442));
                           }};
    d["Icon/Nuke"] = {128, 128, vec4(0.f), [](ShapePainter& p, float, float) {
                          const vec2 c{64, 64};
                          p.Shadow([&](vec2 q) { return Circle(q, c, 56.f); }, {0.f, -4.f}, 6.f, 0.3f);
                          p.Outlined([&](vec2 q) { return Circle(q, c, 50.f); }, Hex(0xFFD000), kInk, 6.f);
                          // Three 60-degree wedges of an annulus.
                          auto blades = [&](vec2 q) {
                              const vec2 d = q - c;
                              const float r = glm::length(d);
                              // Negative only between radii 13 and 40, the inner and outer ends of
                              // a blade.
                              const float annulus = std::max(r - 40.f, 13.f - r);
                              // Starts far outside, so the first blade replaces it.
                              float best = 1e9f;
                              for (int i = 0; i < 3; ++i) {
                                  // The blades are centred on 90, 210 and 330 degrees.
                                  const float mid = kPi / 2.f + static_cast<float>(i) * 2.f * kPi / 3.f;
                                  float da = std::atan2(d.y, d.x) - mid;
                                  // Wraps the difference into -180 to 180 degrees. atan2 reports
                                  // the 210 degree direction as -150, which gives -360 here;
                                  // without the wrap that blade would not be drawn.
                                  da = std::remainder(da, 2.f * kPi);
                                  // Multiplying the angle past the 30 degree edge by r turns it
                                  // into an arc length in pixels, comparable with the annulus
                                  // distance. At r = 20 and 45 degrees off the middle it is 15
                                  // degrees times 20, about 5.2 px outside.
                                  best = std::min(best, std::max(annulus, (std::abs(da) - kPi / 6.f) * r));
                              }
                              return best;
                          };
                          p.Fill(blades, kInk);
                          // The hub ends at radius 8 and the blades start at 13, which leaves a
                          // yellow gap of 5 px.
                          p.Fill([&](vec2 q) { return Circle(q, c, 8.f); }, kInk);
                      }};
    d["Icon/MeteoriteRain"] = {128, 128, vec4(0.f), [](ShapePainter& p, float, float) {
                                   const vec2 centres[3] = {{34, 86}, {86, 72}, {50, 34}};
                                   // Each meteorite is finished before the next begins, trail
                                   // first and rock over its lower end, so a later one covers an
                                   // earlier one where they overlap.
                                   for (vec2 c : centres) {
                                       p.Fill([&](vec2 q) { return Segment(q, c, c + vec2(24, 24), 11.f); }, Hex(0xFF8A00));
                                       p.Fill([&](vec2 q) { return Segment(q, c, c + vec2(20, 20), 6.f); }, Hex(0xFFD23F));
                                       p.Outlined([&](vec2 q) { return Circle(q, c, 15.f); }, Hex(0x9A7B62), kInk, 5.f);
                                   }
                               }};
    d["Icon/Lightning"] = {128, 128, vec4(0.f), [](ShapePainter& p, float, float) {
                               vec2 bolt[7] = {{72, 122}, {30, 58}, {60, 58}, {48, 6}, {98, 76}, {66, 76}, {86, 122}};
                               auto s = [&](vec2 q) { return Polygon(q, bolt); };
                               // Grown by 6 to match the outline width passed below; change both
                               // together.
                               p.Shadow([&](vec2 q) { return s(q) - 6.f; }, {0.f, -4.f}, 6.f, 0.3f);
                               p.Outlined(s, Hex(0xFFE14D), kInk, 6.f);
                           }};
    // Boosts.
    d["Icon/FireRate"] = Icon([](vec2 q) {
        auto chevron = [&](float x) {
            vec2 v[6] = {{x, 100}, {x + 22, 100}, {x + 52, 64}, {x + 22, 28}, {x, 28}, {x + 30, 64}};
            return Polygon(q, v);
        };
        // The chevrons are 40 px apart and 22 px thick, so 18 px lie between them horizontally, or
        // about 13.8 px across the slant. The two 7 px outlines meet there and fill the gap with
        // ink.
        return Union(chevron(18.f), chevron(58.f));
    });
    d["Icon/AutoTap"] = Icon([](vec2 q) {
        const float finger = Segment(q, {64, 40}, {64, 88}, 11.f);
        const float palm = Box(q, {70, 36}, {26, 22}, 12.f);
        // The arc spans roughly 17 to 163 degrees around a point near the fingertip, so it shows
        // as a ripple above the finger.
        const float ripple = Arc(q, {64, 92}, 26.f, 0.3f, kPi - 0.3f, 4.f);
        return Union(Union(finger, palm), ripple);
    }, 6.f);
    d["Icon/DoubleMoney"] = {128, 128, vec4(0.f), [](ShapePainter& p, float w, float h) {
                                 Coin(p, w, h);
                                 // The glyphs come after the coin to lie on top; their ink outline
                                 // keeps white readable on gold.
                                 p.Glyph(U'x', {48, 56}, 24.f, kWhite, 4.f, kInk);
                                 p.Glyph(U'2', {76, 62}, 40.f, kWhite, 4.f, kInk);
                             }};
    // Menus.
    d["Icon/Settings"] = Icon([](vec2 q) {
        const vec2 c{64, 64};
        float gear = Circle(q, c, 34.f);
        for (int i = 0; i < 8; ++i) {
            // Turning the point back by i times 45 degrees tests it against the single tooth at
            // the top, which draws that tooth turned forward by the same angle.
            const vec2 r = Rot(q, c, -static_cast<float>(i) * kPi / 4.f);
            // A tooth spans 28 to 48 px from the centre and so overlaps the disc of radius 34,
            // leaving no seam.
            gear = Union(gear, Box(r, c + vec2(0.f, 38.f), {9.f, 10.f}, 3.f));
        }
        // The hole is cut after all the unions, so that none of them can fill it again. The 7 px
        // outline grows into it and leaves an opening of radius 7.
        return Cut(gear, Circle(q, c, 14.f));
    });
    d["Icon/Shop"] = Icon([](vec2 q) {
        const float body = Box(q, {64, 50}, {38, 32}, 8.f);
        // The half ring is centred at y = 82, the top edge of the body, so both its ends meet the
        // bag.
        const float handle = Arc(q, {64, 82}, 20.f, 0.f, kPi, 5.f);
        return Union(body, handle);
    });
    d["Icon/Trophy"] = Icon([](vec2 q) {
        vec2 cup[4] = {{30, 108}, {98, 108}, {84, 62}, {44, 62}};
        const float bowl = Union(Polygon(q, cup), Circle(q, {64, 66}, 22.f));
        // Angles run counter-clockwise from the right: 90 to 270 degrees bulges left, -90 to 90
        // bulges right.
        const float handles = Union(Arc(q, {30, 88}, 14.f, kPi * 0.5f, kPi * 1.5f, 6.f), Arc(q, {98, 88}, 14.f, -kPi * 0.5f, kPi * 0.5f, 6.f));
        const float stem = Box(q, {64, 40}, {8, 12}, 2.f);
        const float base = Box(q, {64, 22}, {28, 8}, 4.f);
        return Union(Union(bowl, handles), Union(stem, base));
    });
    d["Icon/Home"] = Icon([](vec2 q) {
        vec2 roof[3] = {{14, 66}, {64, 112}, {114, 66}};
        const float house = Union(Polygon(q, roof), Box(q, {64, 44}, {36, 30}, 4.f));
        // The door reaches down to y = 13 while the wall ends at 14, so the cut goes right through
        // the bottom edge.
        return Cut(house, Box(q, {64, 30}, {11, 17}, 3.f));
    });
    d["Icon/Lock"] = Icon([](vec2 q) {
        const float body = Box(q, {64, 44}, {38, 30}, 8.f);
        const float shackle = Arc(q, {64, 74}, 22.f, 0.f, kPi, 7.f);
        // The legs continue the shackle's ends at x = 42 and 86 down into the body, whose top is
        // at 74.
        const float legs = Union(Segment(q, {42, 74}, {42, 62}, 7.f), Segment(q, {86, 74}, {86, 62}, 7.f));
        // The keyhole is no wider than the 7 px outline can cover from its edges, so it shows as a
        // dark mark and not as a see-through hole.
        return Cut(Union(body, Union(shackle, legs)), Union(Circle(q, {64, 50}, 7.f), Box(q, {64, 36}, {3.5f, 10.f}, 2.f)));
    });
    d["Icon/Close"] = Icon([](vec2 q) {
        return Union(Segment(q, {34, 34}, {94, 94}, 12.f), Segment(q, {34, 94}, {94, 34}, 12.f));
    });
    d["Icon/Sound"] = Icon([](vec2 q) {
        vec2 cone[6] = {{18, 50}, {40, 50}, {66, 26}, {66, 102}, {40, 78}, {18, 78}};
        const float speaker = Polygon(q, cone);
        const float w1 = Arc(q, {66, 64}, 18.f, -0.9f, 0.9f, 5.f);
        // The wave bands leave 8 px between them, less than two 6 px outlines, so the space
        // between the waves is solid ink.
        const float w2 = Arc(q, {66, 64}, 36.f, -0.9f, 0.9f, 5.f);
        return Union(speaker, Union(w1, w2));
    }, 6.f);
    d["Icon/Music"] = Icon([](vec2 q) {
        const float heads = Union(Circle(q, {38, 32}, 15.f), Circle(q, {88, 42}, 15.f));
        const float stems = Union(Segment(q, {50, 34}, {50, 100}, 6.f), Segment(q, {100, 44}, {100, 110}, 6.f));
        // The ends at x = 44 and 106 are flush with the outer sides of the stems, and the beam
        // covers their rounded tops.
        vec2 beam[4] = {{44, 94}, {106, 104}, {106, 118}, {44, 108}};
        return Union(Union(heads, stems), Polygon(q, beam));
    }, 6.f);
    d["Icon/Vibration"] = Icon([](vec2 q) {
        const float phone = Cut(Box(q, {64, 64}, {24, 42}, 8.f), Box(q, {64, 66}, {15, 30}, 3.f));
        // Draws a zigzag from y = 40 to 88 in three steps of 16 px, each starting where the last
        // ended. dir picks the side it bends to: -1 for the left of the phone, 1 for the right.
        auto zig = [&](float x, float dir) {
            float z = 1e9f;
            for (int i = 0; i < 3; ++i) {
                const float y = 40.f + static_cast<float>(i) * 16.f;
                z = Union(z, Segment(q, {x, y}, {x + dir * 9.f, y + 8.f}, 3.5f));
                z = Union(z, Segment(q, {x + dir * 9.f, y + 8.f}, {x, y + 16.f}, 3.5f));
            }
            return z;
        };
        return Union(phone, Union(zig(22.f, -1.f), zig(106.f, 1.f)));
    }, 6.f);
    d["Icon/Notifications"] = Icon([](vec2 q) {
        vec2 bell[6] = {{22, 34}, {106, 34}, {94, 50}, {90, 80}, {38, 80}, {34, 50}};
        // The circle is centred on the flat top of the polygon and is 1 px wider than it on each
        // side, which makes the dome.
        const float body = Union(Polygon(q, bell), Circle(q, {64, 80}, 27.f));
        const float knob = Circle(q, {64, 110}, 7.f);
        const float clapper = Circle(q, {64, 22}, 10.f);
        return Union(Union(body, knob), clapper);
    });
    // A ball with speed lines: how much the screen moves.
    d["Icon/Motion"] = Icon([](vec2 q) {
        float lines = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const float y = 40.f + 24.f * static_cast<float>(i);
            // The middle line starts 10 px further left. All three end at 62 with their round
            // caps, level with the ball's left edge.
            const float x0 = i == 1 ? 12.f : 22.f;
            lines = Union(lines, Segment(q, {x0, y}, {56.f, y}, 6.f));
        }
        return Union(lines, Circle(q, {88, 64}, 26.f));
    }, 6.f);
    d["Icon/PowerUp"] = Icon([](vec2 q) {
        // Stronger powers: an arrow up over a bar.
        vec2 arrow[7] = {{64, 114}, {108, 68}, {80, 68}, {80, 40}, {48, 40}, {48, 68}, {20, 68}};
        // The 11 px between bar and arrow is less than two 7 px outlines, so ink joins the two.
        return Union(Polygon(q, arrow), Box(q, {64, 20}, {40, 9}, 5.f));
    });
    d["Icon/Fps"] = Icon([](vec2 q) {
        // A speed dial: its arc, the needle and the hub.
        const float dial = Arc(q, {64, 52}, 42.f, -0.25f, kPi + 0.25f, 8.f);
        const float needle = Segment(q, {64, 52}, {92, 84}, 7.f);
        return Union(Union(dial, needle), Circle(q, {64, 52}, 13.f));
    }, 6.f);
    d["Icon/Quality"] = Icon([](vec2 q) {
        // A cut gem: the crown's facets over its girdle, the point below.
        vec2 gem[5] = {{16, 82}, {40, 106}, {88, 106}, {112, 82}, {64, 20}};
        const float girdle = Segment(q, {24, 82}, {104, 82}, 3.f);
        const float facets = Union(Segment(q, {52, 104}, {44, 84}, 3.f), Segment(q, {76, 104}, {84, 84}, 3.f));
        // The grooves are 6 px wide and the 6 px outline grows in from both sides, so the facets
        // appear as dark lines.
        return Cut(Polygon(q, gem), Union(girdle, facets));
    }, 6.f);
    d["Icon/Video"] = Icon([](vec2 q) {
        // A screen with a play sign cut out of it.
        vec2 play[3] = {{52, 44}, {52, 84}, {86, 64}};
        return Cut(Box(q, {64, 64}, {50, 38}, 14.f), Polygon(q, play));
    }, 6.f);
    d["Icon/PlaySign"] = {64, 64, vec4(0.f), [](ShapePainter& p, float, float) {
                              vec2 play[3] = {{14, 8}, {14, 56}, {56, 32}};
                              // Grown by 2 px to round the corners. There is no ink or shadow,
                              // unlike the icons made through Icon.
                              p.Fill([&](vec2 q) { return Polygon(q, play) - 2.f; }, kWhite);
                          }};
    d["Icon/Revive"] = {128, 128, vec4(0.f), [](ShapePainter& p, float, float) {
                            // A heart with a plus: one more go.
                            auto heart = [](vec2 q) {
                                // Two discs make the lobes, and the triangle below fills in the
                                // point.
                                const float lobes = Union(Circle(q, {44, 76}, 26.f), Circle(q, {84, 76}, 26.f));
                                vec2 tip[3] = {{20, 66}, {108, 66}, {64, 16}};
                                return Union(lobes, Polygon(q, tip));
                            };
                            p.Shadow([&](vec2 q) { return heart(q) - 6.f; }, {0.f, -4.f}, 6.f, 0.3f);
                            p.Outlined(heart, Hex(0xFF3B4A), kInk, 6.f);
                            p.Fill([](vec2 q) { return Union(Segment(q, {64, 50}, {64, 86}, 7.f), Segment(q, {46, 68}, {82, 68}, 7.f)); },
                                   kWhite);
                        }};
    d["Icon/BlastRadius"] = {128, 128, vec4(0.f), [](ShapePainter& p, float, float) {
                                 // A burst at the centre of the rings it reaches.
                                 const vec2 c{64, 64};
                                 p.Outlined([&](vec2 q) { return Ring(Circle(q, c, 50.f), 5.f); }, Hex(0xE9D5FF), kInk, 4.f);
                                 p.Outlined([&](vec2 q) { return Ring(Circle(q, c, 33.f), 5.f); }, Hex(0xE9D5FF), kInk, 4.f);
                                 vec2 star[16];
                                 // Sixteen corners alternating between radius 22 and 10 give a
                                 // star of eight points.
                                 for (int i = 0; i < 16; ++i) {
                                     const float a = static_cast<float>(i) * kPi / 8.f;
                                     star[i] = c + (i % 2 == 0 ? 22.f : 10.f) * vec2(std::cos(a), std::sin(a));
                                 }
                                 p.Outlined([&](vec2 q) { return Polygon(q, star); }, Hex(0xFFD23F), kInk, 4.f);
                             }};
    // The off look of the settings toggles: the icon struck through in red.
    for (const char* name : {"Icon/Sound", "Icon/Music", "Icon/Vibration", "Icon/Notifications", "Icon/Motion"}) {
        // The name must be defined above, since operator[] would otherwise insert an empty recipe.
        // The reference survives the insertion below because map nodes do not move.
        const Def& on = d[name];
        // Copies the paint function rather than referring to the local map. The strike, from upper
        // left to lower right, is painted after the icon so that it lies on top.
        d[std::string(name) + "Off"] = {on.w, on.h, on.border, [paint = on.paint](ShapePainter& p, float w, float h) {
                                            paint(p, w, h);
                                            p.Outlined([](vec2 q) { return Segment(q, {22, 106}, {106, 22}, 6.f); },
                                                       Hex(0xFF3B4A), kWhite, 4.f);
                                        }};
    }
    return d;
}

const std::map<std::string, Def, std::less<>>& Defs()
{
    // Built on first use and kept, so references to its recipes remain valid while the program
    // runs.
    static const auto defs = Build();
    return defs;
}
} // namespace

// Paints a sprite at most once per atlas entry: later calls find it by key. The atlas key carries
// the prefix, while the recipe map is searched by the bare name. An unknown name adds nothing to
// the atlas.
const engine::ui::Sprite* UiSprites::Get(std::string_view name)
{
    auto& atlas = engine::ui::UiAtlas::Get();
    const std::string key = "Nimbo/" + std::string(name);
    if (const engine::ui::Sprite* s = atlas.Find(key)) return s;
    auto it = Defs().find(name);
    if (it == Defs().end()) return nullptr;
    const Def& def = it->second;
    // The callback keeps its own copy of the recipe and paints at the size the atlas passes in.
    return atlas.AddSprite(key, def.w, def.h, def.border, [paint = def.paint](std::span<uint8_t> px, int w, int h) {
        ShapePainter p(w, h);
        paint(p, static_cast<float>(w), static_cast<float>(h));
        p.WriteTo(px);
    });
}

// The names come in the map's sorted order, struck-through variants included. Asking for them
// paints nothing.
const std::vector<std::string>& UiSprites::Names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [k, v] : Defs()) n.push_back(k);
        return n;
    }();
    return names;
}

const engine::ui::Sprite* UiSprites::CurrencyIcon(std::string_view) { return Get("Coin"); }

const engine::ui::Sprite* UiSprites::CurrencyOutline(std::string_view) { return Get("CoinOutline"); }

} // namespace Nimbo::Content
