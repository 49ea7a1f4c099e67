/*
 * Builds screen pieces by creating nodes, adding engine components and wiring them into the game's
 * own components. Nodes come first, from functions that anchor a rectangle or stretch it over its
 * parent, then text and images are put on them, and the button, ad tag and level strip are
 * assembled from those same pieces. Sizes are read back from a node's rectangle, so a node must be
 * sized before a button or level strip is built on it. Later children draw over earlier ones,
 * which makes creation order part of the look. A panel is bracketed by two calls: its inactive
 * root first, its click blocker after the content.
 */
#include "game/content/screens/ScreenKit.h"

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/LayoutGroup.h"
#include "engine/uikit/SafeArea.h"
#include "game/content/ui/ButtonColorPresets.h"
#include "game/content/ui/UiSprites.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/GraphicColorChanger.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using ImageType = ButtonColorPreset::ImageType;

glm::vec4 Rgb(unsigned rgb, float alpha)
{
    // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and masks off higher
    // bits. For example 0x1B2740 gives 27, 39 and 64, or about 0.106, 0.153 and 0.251.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, alpha};
}

engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    engine::Node* n = engine::Node::Create(name, parent);
    ui::Rt(n)->Place(anchor, position, size);
    return n;
}

engine::Node* Full(const std::string& name, engine::Node* parent)
{
    engine::Node* n = engine::Node::Create(name, parent);
    ui::Rt(n)->Stretch();
    return n;
}

ui::Text* Label(engine::Node* node, const std::string& text, const LabelStyle& style)
{
    auto* t = node->AddComponent<ui::Text>();
    t->text(text);
    // A style asking for less than 28 is raised to 28, so shrinking a label below that has no
    // effect here.
    t->fontSize(std::max(kMinFontSize, style.size));
    t->color(style.color);
    t->alignment(style.alignment);
    // Lines break where the string has its own newline, as in the popup questions, not at the
    // node's width.
    t->enableWordWrapping(false);
    t->outlineWidth(style.outline);
    t->outlineColor(kInk);
    t->raycastTarget = false;
    return t;
}

ui::Image* Picture(engine::Node* node, const char* sprite, const glm::vec4& color)
{
    auto* img = node->AddComponent<ui::Image>();
    const ui::Sprite* s = Content::UiSprites::Get(sprite);
    img->sprite(s);
    // The null test matters because the lookup result is used here; without a sprite the image
    // keeps its tint and default type. Slicing keeps rounded corners in shape when a bordered
    // sprite is stretched.
    if (s && s->hasBorder()) img->type(ui::Image::Type::Sliced);
    img->color(color);
    img->raycastTarget = false;
    return img;
}

ui::Image* Backing(engine::Node* node, float alpha) { return Picture(node, "RoundRect", Rgb(0x121A2E, alpha)); }

namespace {
// An image of the skin painted from one role of the button's preset.
ui::Image* Painted(engine::Node* node, const char* sprite, ImageType role, const std::shared_ptr<ButtonColorPreset>& preset)
{
    ui::Image* img = Picture(node, sprite);
    auto* changer = node->AddComponent<Nimbo::UI::GraphicColorChanger>();
    changer->m_img = img;
    changer->m_imageType = role;
    changer->UpdateColors(preset, false);
    return img;
}
} // namespace

Nimbo::UI::SkinnedPushButton* Button(engine::Node* node, const ButtonStyle& style)
{
    // The preset must exist, since it is dereferenced below to tint the gloss.
    const auto preset = Content::ButtonColorPresets::Get(style.preset);
    // An invisible image over the whole node takes the taps. Unlike the pictures and labels made
    // here it keeps its raycast setting, so the face above it does not swallow the pointer.
    auto* hitbox = node->AddComponent<ui::Image>();
    hitbox->color({0.f, 0.f, 0.f, 0.f});
    // The node needs its final size before this call, because the gloss, icon, title and counter
    // are all measured from it.
    const glm::vec2 size = ui::Rt(node)->sizeDelta();

    engine::Node* skinNode = Full("Skin", node);
    auto* skin = skinNode->AddComponent<Nimbo::UI::PushButtonSkin>();
    skin->graphicContainer = ui::Rt(skinNode);
    skin->m_colorChangerManager = skinNode->AddComponent<Nimbo::UI::GraphicColorChangerManager>();
    skin->m_colorChangerManager->colorPreset = preset;
    skin->m_blackVeilType = Nimbo::UI::BlackVeilType::ColorChanger;

    engine::Node* shadow = Full("Shadow", skinNode);
    // Created before the body and set 12 lower, so just a strip of it shows under the body.
    ui::Rt(shadow)->anchoredPosition({0.f, -12.f});
    Painted(shadow, "RoundRect", ImageType::DarkColor1, preset);
    Painted(Full("Body", skinNode), "RoundRect", ImageType::MainColor, preset);
    engine::Node* gloss = Box("Gloss", skinNode, kTop, {0.f, -size.y * 0.22f}, {size.x - 28.f, size.y * 0.34f});
    // Replaces the colour the preset has just painted with the same colour at 0.55 of its alpha,
    // so the body shows through the gloss.
    Painted(gloss, "Pill", ImageType::LightColor0, preset)->color(preset->lightColor0 * glm::vec4(1.f, 1.f, 1.f, 0.55f));
    gloss->GetComponent<Nimbo::UI::GraphicColorChanger>()->m_preserveAlpha = true;

    auto* button = node->AddComponent<Nimbo::UI::SkinnedPushButton>();
    button->m_skin = skin;
    button->m_buttonColorPreset = preset;

    const bool hasTitle = !style.title.empty();
    const bool hasIcon = style.icon != nullptr;
    float titleY = 0.f, iconY = 0.f, counterY = 0.f;
    // A lone element stays centred at 0. On a button 200 high, a title with a counter goes to 40
    // and the counter to -40.
    if (hasTitle && style.counter) titleY = size.y * 0.2f, counterY = -size.y * 0.2f;
    // An icon above a title moves up by 24 on a button 200 high, and the title drops to -60.
    if (hasIcon && (hasTitle || style.counter)) iconY = size.y * 0.12f, titleY = counterY = -size.y * 0.3f;

    if (hasIcon) {
        // A size in the style wins. Otherwise the shorter side counts: a bare icon on a 144 square
        // gets 115.2, and the share falls from 0.8 to 0.62 when a title or counter needs room.
        const float side = style.iconSize > 0.f ? style.iconSize : std::min(size.x, size.y) * (hasTitle || style.counter ? 0.62f : 0.8f);
        engine::Node* icon = Box("Icon", skinNode, kCenter, {0.f, iconY}, {side, side});
        auto* img = Picture(icon, style.icon);
        img->preserveAspect(true);
        skin->m_skinTitleIcons = {img};
        button->m_useTitleIcon = true;
        button->m_configTitleIconSprite = img->sprite();
    }
    if (hasTitle) {
        engine::Node* title = Box("Title", skinNode, kCenter, {0.f, titleY}, {size.x - 20.f, style.titleSize * 1.3f});
        ui::Text* t = Label(title, style.title, {style.titleSize});
        skin->m_titleTmps = {t};
        button->m_useTitleText = true;
        button->m_configTitleString = style.title;
    }
    if (style.counter) {
        engine::Node* row = Box("Counter", skinNode, kCenter, {0.f, counterY}, {size.x - 20.f, style.counterSize * 1.3f});
        const float coin = style.counterSize * 1.1f;
        // Coin and value sit either side of the row's centre. On a 460 wide button with a 56
        // counter the coin is 61.6 wide at -101.2, and the value is centred at 30.8.
        engine::Node* coinParent = Box("CoinParent", row, kCenter, {-size.x * 0.22f, 0.f}, {coin, coin});
        Picture(Full("Coin", coinParent), "Coin");
        engine::Node* value = Box("Value", row, kCenter, {coin * 0.5f, 0.f}, {size.x - coin - 30.f, style.counterSize * 1.3f});
        skin->m_counterTmps = {Label(value, "0", {style.counterSize})};
        skin->m_counterParents = {row};
        button->m_useCounterText = true;
    }
    // Comes after the blocks above, so the skin already has its icon, title and counter lists when
    // it updates.
    skin->UpdateSkinInfos();
    return button;
}

engine::Node* AdMarkOn(engine::Node* parent)
{
    // Half the tag's size inward, then 12 right and 14 up, gives (-44, -14), so the tag overhangs
    // the corner.
    engine::Node* tag = Box("AdTag", parent, kTopRight, {-kAdMarkSize.x * 0.5f + 12.f, -kAdMarkSize.y * 0.5f + 14.f}, kAdMarkSize);
    Picture(Full("Back", tag), "Pill", Rgb(0xE8202F));
    Picture(Box("Play", tag, kLeft, {30.f, 0.f}, {30.f, 30.f}), "Icon/PlaySign");
    Label(Box("Text", tag, kRight, {-38.f, 0.f}, {60.f, 44.f}), "AD", {32.f});
    return tag;
}

engine::Node* AdMark(Nimbo::UI::SkinnedPushButton* button)
{
    button->m_adButton = true;
    // The tag hangs on the skin's node rather than the button's, so it is stacked with the face
    // and added after it.
    return AdMarkOn(button->Skin()->node());
}

Nimbo::UI::MoveAndFadeRect* MoveFade(engine::Node* node, glm::vec2 hideOffset, bool fade, bool deactivate)
{
    auto* m = node->AddComponent<Nimbo::UI::MoveAndFadeRect>();
    m->m_rectTfm = ui::Rt(node);
    m->m_HideOffset = hideOffset;
    m->m_duration = 0.35f;
    m->m_setActiveFalseWhenNotVisible = deactivate;
    // Without a fade no group is added and the block just moves.
    if (fade) m->m_canvasGroup = node->AddComponent<ui::CanvasGroup>();
    return m;
}

engine::Node* PanelRoot(const std::string& name, engine::Node* parent)
{
    engine::Node* root = Full(name, parent);
    // Controls stay clear of notches and the gesture bar.
    root->AddComponent<ui::SafeArea>();
    // The content is added while the root is inactive, so a half-built panel is not shown.
    root->SetActive(false);
    return root;
}

void FinishPanel(Nimbo::UI::AUIPanel* panel, engine::Node* root)
{
    // Call this after the content is added: as the last child the transparent image lies over the
    // controls and takes their clicks while it is active.
    engine::Node* blocker = Full(root->name() + "ClickBlocker", root);
    blocker->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    // Clicks wait for the first show to finish, as they do after every hide.
    panel->m_blockClickGO = blocker;
}

Scene::MainScene::UI::LevelProgressionContainer* LevelStrip(engine::Node* node)
{
    Backing(node, 0.5f);
    // The node must be sized already; the row leaves 20 free at either end of it.
    engine::Node* row = Box("Dots", node, kCenter, {0.f, 0.f}, {ui::Rt(node)->sizeDelta().x - 40.f, 34.f});
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->spacing = 22.f;
    layout->childAlignment = ui::TextAlignment::Center;
    // Expansion is off so the dots keep their preferred widths instead of sharing out the row.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* strip = node->AddComponent<Scene::MainScene::UI::LevelProgressionContainer>();
    strip->m_fillColors = {Rgb(0x3FD44B), Rgb(0xFFFFFF), Rgb(0xFFC61A), Rgb(0x5A6478)};
    for (int i = 0; i < strip->m_levelCountPerWorld; ++i) {
        // With a count of five this gives Dot0 to Dot3 and then BossDot.
        engine::Node* dot = engine::Node::Create(i == strip->m_levelCountPerWorld - 1 ? "BossDot" : "Dot" + std::to_string(i), row);
        ui::Rt(dot)->sizeDelta({30.f, 30.f});
        auto* element = dot->AddComponent<ui::LayoutElement>();
        element->preferredWidth = Scene::MainScene::UI::LevelProgressionContainer::kOtherWidth;
        element->preferredHeight = 30.f;
        // Layout element and image are pushed in the same pass, so one index means the same dot in
        // both lists.
        strip->m_layoutElements.push_back(element);
        strip->m_fillImgArray.push_back(Picture(dot, "Pill", strip->m_fillColors[3]));
    }
    return strip;
}

} // namespace Nimbo::Content::screens
