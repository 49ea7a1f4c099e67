#pragma once
// Layout checks on the running screens, without golden images: what the HUD
// covers of the grid seen through the live camera, and labels whose text
// spills out of their rectangles. Screen points are pixels, origin
// bottom-left, as both the UI and the camera give them.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/ScreenInfo.h"
#include "engine/uikit/RectTransform.h"

namespace engine {
class Node;
namespace gfx {
class Camera;
class WorldText;
} // namespace gfx
} // namespace engine

namespace Nimbo {
class MergeTile;
}

namespace layoutcheck {

// The phone shapes the game is laid out for, portrait, and the same with a
// notch on top and a gesture bar below.
struct Aspect {
    const char* name;
    int width, height;
    engine::platform::ScreenInsets insets{};
};
inline constexpr Aspect kPhoneAspects[] = {
    {"9x16", 1080, 1920}, {"19.5x9", 1080, 2340}, {"20x9", 1080, 2400}, {"3x4", 1440, 1920}};
inline constexpr engine::platform::ScreenInsets kNotchAndGestureBar{0, 0, 110, 80};
inline constexpr Aspect kNotchedPhoneAspects[] = {{"9x16_notched", 1080, 1920, kNotchAndGestureBar},
                                                  {"19.5x9_notched", 1080, 2340, kNotchAndGestureBar},
                                                  {"20x9_notched", 1080, 2400, kNotchAndGestureBar},
                                                  {"3x4_notched", 1440, 1920, kNotchAndGestureBar}};

// Lays the game out on the shape (a render suite of this binary may have
// left the offscreen renderer up, and the UI then lays out at its size), and
// back on the default 540 x 960 screen.
void UseShape(const Aspect& a);
void UseDefaultScreen();

// The shape's name as a test name takes it ("19_5x9").
inline std::string ShapeName(const Aspect& a)
{
    std::string name = a.name;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

// A convex outline on the screen, its corners in order.
using Outline = std::vector<glm::vec2>;

struct Box {
    std::string name;
    engine::ui::Rect rect;
};

// The tile's top face, and every corner of its model (slab and rim).
Outline TileTopFace(const Nimbo::MergeTile& tile, const engine::gfx::Camera& camera);
std::vector<glm::vec2> TileCorners(const Nimbo::MergeTile& tile, const engine::gfx::Camera& camera);
// The camera-facing badge behind a world label (a turret's level).
Outline BadgeOutline(const engine::gfx::WorldText& label, const engine::gfx::Camera& camera);

// The buttons shown under a node, greyed ones included.
std::vector<Box> ShownButtons(engine::Node* root);
// Shown nodes' rectangles, under their own names.
std::vector<Box> ShownRects(const std::vector<engine::Node*>& nodes);

// Whether the rectangle and the outline share any area (touching edges do not).
bool Overlaps(const engine::ui::Rect& rect, const Outline& outline);
bool InsideScreen(const std::vector<glm::vec2>& points, int width, int height);

// A shown label whose text does not fit its rectangle.
struct LabelMisfit {
    std::string path; // node names from the root down
    std::string text;
    glm::vec2 block{0.f}; // what the lines fill, canvas units
    glm::vec2 rect{0.f};
    bool splitWord = false;
};
// Every shown, non-empty label under the root: its lines wider or taller
// than its rectangle (beyond a hair), or a word broken across lines.
std::vector<LabelMisfit> LabelsThatDoNotFit(engine::Node* root);
std::string Describe(const LabelMisfit& m);

} // namespace layoutcheck
