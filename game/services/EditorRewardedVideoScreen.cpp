/*
 * Builds the simulated video screen in code: a canvas above the game, a nearly opaque backdrop,
 * two labels and two buttons. The root carries the EditorAgentRewardedVideo component, which
 * receives the placement label and both buttons so that it can show the placement and report the
 * answer.
 */
#include "game/services/EditorRewardedVideoScreen.h"

#include "engine/core/Node.h"
#include "engine/uikit/UI.h"
#include "game/services/EditorAgentRewardedVideo.h"

namespace AdsManagement {
namespace {

namespace ui = engine::ui;

constexpr int kSortingOrder = 1000; // above every screen of the game

ui::Text* Label(engine::Node* parent, const char* name, const std::string& text, glm::vec2 position, float size)
{
    engine::Node* n = engine::Node::Create(name, parent);
    // The box is 1.6 times the font size high: 96 gives 153.6, leaving room around one line.
    ui::Rt(n)->Place({0.5f, 0.5f}, position, {900.f, size * 1.6f});
    auto* label = n->AddComponent<ui::Text>();
    label->text(text);
    label->fontSize(size);
    label->alignment(ui::TextAlignment::Center);
    // Lets a press on a button's caption go through to the button beneath.
    label->raycastTarget = false;
    return label;
}

ui::Button* MakeButton(engine::Node* parent, const char* name, glm::vec2 position, const glm::vec4& color)
{
    engine::Node* n = engine::Node::Create(name, parent);
    ui::Rt(n)->Place({0.5f, 0.5f}, position, {360.f, 140.f});
    auto* image = n->AddComponent<ui::Image>();
    image->color(color);
    auto* button = n->AddComponent<ui::Button>();
    button->targetGraphic = image;
    button->transition = ui::Selectable::Transition::ColorTint;
    // The node's name doubles as the caption, so renaming the node changes what the player reads.
    Label(n, "Label", name, {0.f, 0.f}, 64.f);
    return button;
}

} // namespace

engine::Template EditorRewardedVideoScreen()
{
    return engine::Template("EditorRewardedVideo", [](engine::Node& root) {
        auto* canvas = root.AddComponent<ui::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kSortingOrder;
        engine::Node* backdrop = engine::Node::Create("Backdrop", &root);
        ui::Rt(backdrop)->Stretch();
        backdrop->AddComponent<ui::Image>()->color({0.05f, 0.05f, 0.1f, 0.96f});
        Label(backdrop, "Title", "Rewarded video", {0.f, 300.f}, 96.f);
        auto* screen = root.AddComponent<EditorAgentRewardedVideo>();
        screen->m_placementLabel = Label(backdrop, "Placement", "", {0.f, 140.f}, 56.f);
        // The centres lie 440 apart and each button is 360 wide, which leaves a gap of 80.
        screen->BindButtons(MakeButton(backdrop, "Skip", {-220.f, -260.f}, {0.55f, 0.55f, 0.6f, 1.f}),
            MakeButton(backdrop, "Close", {220.f, -260.f}, {0.2f, 0.75f, 0.35f, 1.f}));
    });
}

} // namespace AdsManagement
