#pragma once
// Building blocks of the authored screens, laid out on the 1080 x 1920
// portrait reference: rectangles, labels with an outline that reads over the
// planet, images from the sprite painter, skinned buttons coloured from the
// button presets (greyed while not interactable), animated blocks and the
// root of a panel with its click blocker.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Node.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"

namespace engine::ui {
class Image;
}

namespace Nimbo::UI {
class AUIPanel;
class MoveAndFadeRect;
class SkinnedPushButton;
}

namespace Nimbo::Content::screens {

// Anchors of the parent's rectangle.
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.f};
inline constexpr glm::vec2 kBottom{0.5f, 0.f};
inline constexpr glm::vec2 kTopLeft{0.f, 1.f};
inline constexpr glm::vec2 kTopRight{1.f, 1.f};
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f};
inline constexpr glm::vec2 kLeft{0.f, 0.5f};
inline constexpr glm::vec2 kRight{1.f, 0.5f};

// The smallest text size on screen, at the reference resolution.
inline constexpr float kMinFontSize = 28.f;

glm::vec4 Rgb(unsigned rgb, float alpha = 1.f);
inline const glm::vec4 kInk = Rgb(0x1B2740);

engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
engine::Node* Full(const std::string& name, engine::Node* parent);

struct LabelStyle {
    float size = 48.f;
    glm::vec4 color{1.f};
    engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center;
    float outline = 0.22f; // dark rim: reads over the planet and the sky
};
engine::ui::Text* Label(engine::Node* node, const std::string& text, const LabelStyle& style = {});

// A generated sprite by name (see UiSprites); sliced when it has borders.
engine::ui::Image* Picture(engine::Node* node, const char* sprite, const glm::vec4& color = glm::vec4(1.f));
// A translucent dark rounded panel behind HUD numbers.
engine::ui::Image* Backing(engine::Node* node, float alpha = 0.55f);

struct ButtonStyle {
    const char* preset = "Blue";
    std::string title;     // empty: no title
    const char* icon = nullptr;
    bool counter = false;  // a coin and a number
    float titleSize = 56.f;
    float counterSize = 52.f;
    float iconSize = 0.f;  // 0: fits the button
};
Nimbo::UI::SkinnedPushButton* Button(engine::Node* node, const ButtonStyle& style);
inline ButtonStyle IconStyle(const char* preset, const char* icon)
{
    ButtonStyle s;
    s.preset = preset;
    s.icon = icon;
    return s;
}
inline ButtonStyle TitleStyle(const char* preset, std::string title, float titleSize, bool counter = false, float counterSize = 52.f)
{
    ButtonStyle s;
    s.preset = preset;
    s.title = std::move(title);
    s.titleSize = titleSize;
    s.counter = counter;
    s.counterSize = counterSize;
    return s;
}

// The one mark of every button that plays a video: a red "AD" tag with a
// play sign in the button's top-right corner. Also puts the button in ad
// mode (greyed while no video can be watched).
engine::Node* AdMark(Nimbo::UI::SkinnedPushButton* button);
// The mark alone, on a node that plays a video without being an ad button.
engine::Node* AdMarkOn(engine::Node* parent);
inline constexpr glm::vec2 kAdMarkSize{112.f, 56.f};
// A video button's face: the play sign over a title, no coin, no price.
inline ButtonStyle VideoStyle(const char* preset, std::string title, float titleSize)
{
    ButtonStyle s = TitleStyle(preset, std::move(title), titleSize);
    s.icon = "Icon/Video";
    return s;
}

// Shown at its place, hidden offset (and faded when it has a group).
Nimbo::UI::MoveAndFadeRect* MoveFade(engine::Node* node, glm::vec2 hideOffset, bool fade = true, bool deactivate = false);

// A full-screen, inactive panel root; FinishPanel adds its click blocker
// (on until the panel's show ends) as the last child.
engine::Node* PanelRoot(const std::string& name, engine::Node* parent);
void FinishPanel(Nimbo::UI::AUIPanel* panel, engine::Node* root);

} // namespace Nimbo::Content::screens

namespace Nimbo::Scene::MainScene::UI {
class LevelProgressionContainer;
}

namespace Nimbo::Content::screens {
// The level dots of the world on a dark pill; the last dot is the boss.
Scene::MainScene::UI::LevelProgressionContainer* LevelStrip(engine::Node* node);
} // namespace Nimbo::Content::screens
