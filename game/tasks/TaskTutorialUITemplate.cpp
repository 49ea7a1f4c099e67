/*
 * Builds the node tree of the tutorial overlay and draws its sprites pixel by pixel. The sprite
 * functions hand UiAtlas a painter that fills an RGBA buffer through Put, with Box giving the
 * distances behind the smooth rounded edges. TaskTutorialUITemplate wires the children it creates
 * into a TaskTutorialUI and starts the visible ones inactive, while TutorialHoleTemplate supplies
 * the holes made later. Images that only decorate have raycastTarget off, so they do not take
 * input from what lies under them.
 */
#include "game/tasks/TaskTutorialUITemplate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiAtlas.h"
#include "game/tasks/HandHotSpot.h"
#include "game/tasks/Hole.h"
#include "game/tasks/TaskTutorialUI.h"
#include "game/tasks/TutorialModal.h"

namespace Nimbo::Tasking {

namespace {

using engine::ui::Rt;
using engine::ui::UiAtlas;

// Writes one pixel as four bytes at column x, row y of a tightly packed RGBA buffer. Channels are
// clamped before scaling, so 0.5 becomes 128 and 1.2 becomes 255; x and y are not checked.
void Put(std::span<uint8_t> rgba, int width, int x, int y, glm::vec4 c)
{
    uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.f, 1.f) * 255.f));
}

// Signed distance to a rounded box (negative inside).
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius)
{
    // The box is shrunk by the radius here and grown back by the last subtraction, which is what
    // rounds the corners. At the centre of the index finger, half {13, 36} and radius 13 give q =
    // {0, -23} and a result of -13: 13 pixels deep.
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A white hand pointing up with a dark outline; its fingertip is at the
// top, where the sprite's pivot goes.
const engine::ui::Sprite* HandSprite()
{
    return UiAtlas::Get().AddSprite("TutorialHand", 112, 144, glm::vec4(0.f), [](std::span<uint8_t> rgba, int w, int h) {
        constexpr float outline = 6.f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Taking the smallest distance joins the three shapes into one silhouette, so a
                // finger's edge lying deep in the palm leaves no outline there.
                const float d = std::min({Box(p, {46.f, 40.f}, {13.f, 36.f}, 13.f),   // index finger
                                          Box(p, {62.f, 100.f}, {38.f, 38.f}, 18.f),  // palm and folded fingers
                                          Box(p, {22.f, 92.f}, {11.f, 22.f}, 11.f)}); // thumb
                // Both ramps are one pixel wide. Coverage starts at the edge and the white fill 6
                // pixels further in: d = -3 gives opaque black, d = -10 opaque white.
                const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
                const float fill = std::clamp(-d - outline + 0.5f, 0.f, 1.f);
                Put(rgba, w, x, y, {fill, fill, fill, coverage});
            }
    });
}

// Opaque in the corners, a soft round edge, clear in the middle. Sliced with
// the whole half as its border: a smaller displayed border (a harder edge)
// also tightens the corners.
const engine::ui::Sprite* HoleRimSprite()
{
    constexpr int size = 128;
    constexpr float half = size / 2.f;
    constexpr float clearUpTo = 0.25f; // of the radius
    return UiAtlas::Get().AddSprite("TutorialHoleRim", size, size, glm::vec4(half), [](std::span<uint8_t> rgba, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
                // t runs from 0 at a quarter of the radius to 1 at the full radius, and the
                // smoothstep below flattens both ends. At 40 pixels from the centre, 40 / 64 =
                // 0.625 gives t = 0.5 and alpha 0.5; the corners lie beyond 64 and clamp to 1.
                const float t = std::clamp((glm::length(p) / half - clearUpTo) / (1.f - clearUpTo), 0.f, 1.f);
                Put(rgba, w, x, y, {1.f, 1.f, 1.f, t * t * (3.f - 2.f * t)});
            }
    });
}

// A white rounded plate, sliced, tinted by whoever shows it.
const engine::ui::Sprite* PlateSprite()
{
    constexpr int size = 96;
    constexpr float radius = 40.f;
    // The border of 44 covers the 1 pixel margin and the 40 pixel curve, so slicing stretches only
    // straight edges and the 8 pixel middle.
    return UiAtlas::Get().AddSprite("TutorialPlate", size, size, glm::vec4(radius + 4.f), [](std::span<uint8_t> rgba, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float d = Box(p, {w / 2.f, h / 2.f}, {w / 2.f - 1.f, h / 2.f - 1.f}, radius);
                Put(rgba, w, x, y, {1.f, 1.f, 1.f, std::clamp(0.5f - d, 0.f, 1.f)});
            }
    });
}

const engine::ui::Sprite* FrameSprite()
{
    return UiAtlas::Get().AddSprite("TutorialDebugFrame", 16, 16, glm::vec4(4.f), [](std::span<uint8_t> rgba, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The edge is as wide as the slice border, so the frame keeps its thickness when
                // stretched.
                const bool edge = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
                Put(rgba, w, x, y, {1.f, 1.f, 1.f, edge ? 1.f : 0.f});
            }
    });
}

engine::Node* Child(engine::Node& parent, const char* name)
{
    engine::Node* n = engine::Node::Create(name, &parent);
    Rt(n);
    return n;
}

} // namespace

engine::Template TutorialHoleTemplate()
{
    return engine::Template("TutorialHole", [](engine::Node& root) {
        auto* image = root.AddComponent<engine::ui::Image>();
        image->sprite(HoleRimSprite());
        image->type(engine::ui::Image::Type::Sliced);
        image->raycastTarget = false;
        root.AddComponent<Hole>()->image = image;
    });
}

engine::Template TaskTutorialUITemplate()
{
    return engine::Template("TaskTutorialUI", [](engine::Node& root) {
        Rt(&root);
        auto* canvas = root.AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = kTutorialSortingOrder;
        auto* group = root.AddComponent<engine::ui::CanvasGroup>();
        auto* ui = root.AddComponent<TaskTutorialUI>();
        ui->m_canvas = canvas;
        ui->m_canvasGroup = group;
        ui->m_holeTemplate = TutorialHoleTemplate();

        engine::Node* modal = Child(root, "Modal");
        Rt(modal)->Stretch();
        ui->m_modal = modal->AddComponent<TutorialModal>();
        ui->m_modal->color({0.f, 0.f, 0.f, ui->m_preferences.modalAlpha});
        modal->SetActive(false);

        engine::Node* holes = Child(root, "Holes");
        // Stretched like the modal, so both cover the same rectangle and holes line up with the
        // cuts.
        Rt(holes)->Stretch();
        ui->m_holesContainer = holes;

        engine::Node* frame = Child(root, "DebugModal");
        ui->m_debugModal = frame->AddComponent<engine::ui::Image>();
        ui->m_debugModal->sprite(FrameSprite());
        ui->m_debugModal->type(engine::ui::Image::Type::Sliced);
        ui->m_debugModal->color({1.f, 0.2f, 0.2f, 0.8f});
        ui->m_debugModal->raycastTarget = false;
        frame->SetActive(false);

        engine::Node* hand = Child(root, "Hand");
        // Anchored at the bottom-left corner, where the overlay's positions are measured from. The
        // pivot is on the finger's centre line, 46 of 112 pixels across, at the top edge, so the
        // fingertip is what lands on the point and what stays put when the hand is scaled.
        Rt(hand)->Place({0.f, 0.f}, {0.f, 0.f}, {112.f, 144.f}, {46.f / 112.f, 1.f});
        auto* handImage = hand->AddComponent<engine::ui::Image>();
        handImage->sprite(HandSprite());
        handImage->raycastTarget = false;
        ui->m_handHotSpotGroup = hand->AddComponent<engine::ui::CanvasGroup>();
        ui->m_handHotSpotGroup->blocksRaycasts = false;
        ui->m_handHotspot = hand->AddComponent<HandHotSpot>();
        hand->SetActive(false);

        engine::Node* plate = Child(root, "BottomTextPlate");
        // Same starting rectangle as the caption, and created before it because the plate belongs
        // behind the text.
        Rt(plate)->Place({0.5f, 0.f}, {0.f, 0.f}, {1000.f, 240.f});
        ui->m_bottomTextPlate = plate->AddComponent<engine::ui::Image>();
        ui->m_bottomTextPlate->sprite(PlateSprite());
        ui->m_bottomTextPlate->type(engine::ui::Image::Type::Sliced);
        ui->m_bottomTextPlate->color({0.05f, 0.07f, 0.13f, 0.9f});
        ui->m_bottomTextPlate->raycastTarget = false;
        plate->SetActive(false);

        engine::Node* caption = Child(root, "BottomText");
        Rt(caption)->Place({0.5f, 0.f}, {0.f, 0.f}, {1000.f, 240.f});
        auto* text = caption->AddComponent<engine::ui::Text>();
        text->alignment(engine::ui::TextAlignment::Center);
        text->outlineWidth(0.2f);
        text->raycastTarget = false;
        ui->m_bottomText = text;
        caption->SetActive(false);
    });
}

} // namespace Nimbo::Tasking
