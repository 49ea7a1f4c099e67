// The settings popup: a card with the music and sound volumes (slider and
// mute icon), vibration (with its strength under it), notifications and FPS counter switches, the
// quality chooser, the calm-motion switch, the close button and the build line. Rows alternate
// their background.

#include <string>

#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "game/content/screens/PopupContent.h"
#include "game/content/screens/PopupKit.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/ui/UiSprites.h"
#include "game/ui/PushButton.h"
#include "game/screens/SettingsElements.h"
#include "game/screens/SettingsPopup.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using namespace Scene::MainScene::UI;
using Content::UiSprites;

namespace {
// Leaves 40 on either side of the 920 wide card.
constexpr float kRowWidth = 840.f;
// Also the step from one row to the next, so backgrounds touch. It must stay above the 144 of the
// touch areas, or controls in neighbouring rows would overlap.
constexpr float kRowHeight = 150.f;
// Every control takes a thumb: 48 dp, 144 px on the reference screen.
constexpr float kTouch = 144.f;

// A row of the card at slot `index` from the top, with its background and caption.
engine::Node* Row(engine::Node* card, const std::string& name, int index, const std::string& caption, SettingsElement* (*add)(engine::Node*))
{
    // Slot 0 is centred 250 below the card's top and slot 7 is at 250 + 7 * 150 = 1300. The index
    // is the whole placement: two rows given the same index land on top of each other.
    engine::Node* row = Box(name, card, kTop, {0.f, -250.f - kRowHeight * static_cast<float>(index)}, {kRowWidth, kRowHeight});
    // The caller passes the function that adds its own element type. Row needs just the base class
    // to store the background, and callers fetch the concrete type from the node afterwards.
    SettingsElement* element = add(row);
    // Made before the caption and controls so that it is drawn behind them.
    element->m_backColorImg = Picture(Full("BackColorImg", row), "RoundRect", Rgb(0x34406A, 0.8f));
    // The box spans 180 to 480 from the row's left edge, clear of the icon, which ends at 130.
    Label(Box("Caption", row, kLeft, {330.f, 0.f}, {300.f, 70.f}), caption, {48.f, glm::vec4(1.f), ui::TextAlignment::Left});
    return row;
}

// Its signature matches the pointer Row takes, and E must derive from SettingsElement for the
// return to convert.
template <class E> SettingsElement* Add(engine::Node* row) { return row->AddComponent<E>(); }

engine::ui::Image* RowIcon(engine::Node* row, const char* sprite)
{
    engine::Node* icon = Box("Icon", row, kLeft, {80.f, 0.f}, {100.f, 100.f});
    ui::Image* img = Picture(icon, sprite);
    // Keeps a sprite that is not square from being stretched to the 100 by 100 box.
    img->preserveAspect(true);
    return img;
}

SettingsRadialElement* Switch(engine::Node* card, const std::string& name, int index, const std::string& caption, const char* icon)
{
    engine::Node* row = Row(card, name, index, caption, &Add<SettingsRadialElement>);
    // Row has just added this component, so the lookup finds it.
    auto* element = row->GetComponent<SettingsRadialElement>();
    element->m_icon = RowIcon(row, icon);
    // Index 0 is off and 1 is on. The off sprite's name is the icon's plus "Off", as in
    // "Icon/Vibration" and "Icon/VibrationOff", so a new icon needs both sprites.
    element->m_offOnSpriteArray = {UiSprites::Get(std::string(icon) + "Off"), UiSprites::Get(icon)};
    // The touch area is 220 by 144 around a track of 200 by 100, so a tap slightly beside the
    // track still counts.
    engine::Node* hit = Box("PushButton", row, kRight, {-140.f, 0.f}, {220.f, kTouch});
    hit->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    engine::Node* track = Box("RadialBackColorImg", hit, kCenter, {0.f, 0.f}, {200.f, 100.f});
    element->m_radialBackColorImg = Picture(track, "Pill", SettingsPopup::BACKDARKGRAY);
    element->m_radialBackColorImg->raycastTarget = false;
    // OFF stands right of the centre and ON left of it, which leaves the dot the opposite side in
    // either state.
    element->m_offOnTMPArray[0] = Label(Box("OffLabel", track, kCenter, {36.f, 0.f}, {100.f, 60.f}), "OFF", {32.f});
    element->m_offOnTMPArray[1] = Label(Box("OnLabel", track, kCenter, {-36.f, 0.f}, {100.f, 60.f}), "ON", {32.f, kInk, ui::TextAlignment::Center, 0.f});
    // The start position comes from the element's own pair of dot positions, so the two cannot
    // drift apart when that pair is changed.
    engine::Node* dot = Box("DotRectTfm", track, kCenter, {element->dotXLocalPoses.x, 0.f}, {76.f, 76.f});
    Picture(dot, "Circle")->raycastTarget = false;
    element->m_DotRectTfm = ui::Rt(dot);
    auto* button = hit->AddComponent<Nimbo::UI::PushButton>();
    // The button sits on the larger touch area, but its graphics are the track and what lies on
    // it.
    button->graphicContainer = ui::Rt(track);
    element->m_pushButton = button;
    return element;
}

SettingsSoundSliderElement* Volume(engine::Node* card, const std::string& name, int index, const std::string& caption,
                                   const char* icon, SoundManagerTracks track)
{
    engine::Node* row = Row(card, name, index, caption, &Add<SettingsSoundSliderElement>);
    auto* element = row->GetComponent<SettingsSoundSliderElement>();
    element->m_track = track;
    element->m_offOnSpriteArray = {UiSprites::Get(std::string(icon) + "Off"), UiSprites::Get(icon)};
    // The icon is the mute button.
    engine::Node* mute = Box("PushButton", row, kLeft, {80.f, 0.f}, {kTouch, kTouch});
    mute->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    // The picture is 110 wide inside a touch area of 144, and it is the button's graphic
    // container, so the touch area is separate from what is drawn.
    engine::Node* iconNode = Box("Icon", mute, kCenter, {0.f, 0.f}, {110.f, 110.f});
    element->m_icon = Picture(iconNode, icon);
    element->m_icon->preserveAspect(true);
    auto* muteButton = mute->AddComponent<Nimbo::UI::PushButton>();
    muteButton->graphicContainer = ui::Rt(iconNode);
    element->pushButton = muteButton;

    engine::Node* sliderNode = Box("Slider", row, kRight, {-210.f, 0.f}, {360.f, kTouch});
    // Gives the slider a touch area 144 high, while the visible track is 40 high and takes no
    // pointer itself.
    sliderNode->AddComponent<ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
    Picture(Box("Track", sliderNode, kCenter, {0.f, 0.f}, {360.f, 40.f}), "Pill", SettingsPopup::BACKDARKGRAY)->raycastTarget = false;
    // Has the same rectangle as the track, so a full slider covers the track exactly.
    engine::Node* fillArea = Box("FillArea", sliderNode, kCenter, {0.f, 0.f}, {360.f, 40.f});
    engine::Node* fill = Full("Fill", fillArea);
    Picture(fill, "Pill", SettingsPopup::YELLOW)->raycastTarget = false;
    engine::Node* handleArea = Box("HandleArea", sliderNode, kCenter, {0.f, 0.f}, {360.f, 90.f});
    engine::Node* handle = engine::Node::Create("Handle", handleArea);
    // Both anchors lie on the right end of the area, which is where the handle belongs at the
    // starting value of 1.
    ui::Rt(handle)->anchorMin({1.f, 0.f});
    ui::Rt(handle)->anchorMax({1.f, 1.f});
    // The height is relative to the stretched anchors: 90 - 20 = 70, the same as the width, so the
    // circle stays round. Changing the area's height changes the handle's shape.
    ui::Rt(handle)->sizeDelta({70.f, -20.f});
    Picture(handle, "Circle")->raycastTarget = false;
    auto* slider = sliderNode->AddComponent<ClickSoundSlider>();
    slider->fillRect = ui::Rt(fill);
    slider->handleRect = ui::Rt(handle);
    // Set after the fill and handle are assigned, so the slider already has both parts when it
    // receives its value.
    slider->value(1.f);
    element->m_slider = slider;
    return element;
}

SettingsQualityChooseElement* Quality(engine::Node* card, int index)
{
    engine::Node* row = Row(card, "QualityChooseElement", index, "Quality", &Add<SettingsQualityChooseElement>);
    auto* element = row->GetComponent<SettingsQualityChooseElement>();
    // The returned image is not stored in the element, so this icon is plain decoration.
    RowIcon(row, "Icon/Quality");
    // Laid out as the strength row: thumb-sized arrows either side of the value.
    engine::Node* value = Box("EnumBackColorImg", row, kRight, {-230.f, 0.f}, {150.f, 80.f});
    element->m_enumBackColorImg = Picture(value, "Pill", SettingsPopup::BACKDARKGRAY);
    element->m_enumBackColorImg->raycastTarget = false;
    element->m_valueTmp = Label(Box("ValueTmp", value, kCenter, {0.f, 0.f}, {140.f, 60.f}), "High", {36.f});
    // Index 0 is the left arrow and 1 the right. Measured from the row's right edge the arrows
    // span 457 to 313 and 147 to 3, with the value from 305 to 155, so 8 stays free on both sides
    // of it.
    element->m_pushButtonArray[0] = Button(Box("LeftBtn", row, kRight, {-385.f, 0.f}, {kTouch, kTouch}), TitleStyle("Blue", "<", 64.f));
    element->m_pushButtonArray[1] = Button(Box("RightBtn", row, kRight, {-75.f, 0.f}, {kTouch, kTouch}), TitleStyle("Blue", ">", 64.f));
    return element;
}
// Under the vibration switch: < value > with thumb-sized arrows, packed to the
// right so the smaller caption keeps clear of them; a canvas group greys the row.
SettingsHapticsIntensityElement* HapticsIntensity(engine::Node* card, int index)
{
    engine::Node* row = Row(card, "HapticsIntensityElement", index, "Strength", &Add<SettingsHapticsIntensityElement>);
    // Finds the caption by the name Row gives it; renaming it there would leave a null pointer
    // here. The left arrow starts 383 from the row's left edge and the caption at 180, so the text
    // has about 200 to fit in.
    row->FindInDescendants("Caption")->GetComponent<ui::Text>()->fontSize(40.f);
    auto* element = row->GetComponent<SettingsHapticsIntensityElement>();
    // Sits on the row's node, so one alpha covers background, caption, value and arrows together.
    element->m_group = row->AddComponent<ui::CanvasGroup>();
    engine::Node* value = Box("EnumBackColorImg", row, kRight, {-230.f, 0.f}, {150.f, 80.f});
    element->m_enumBackColorImg = Picture(value, "Pill", SettingsPopup::BACKDARKGRAY);
    element->m_enumBackColorImg->raycastTarget = false;
    element->m_valueTmp = Label(Box("StrengthValueTmp", value, kCenter, {0.f, 0.f}, {140.f, 60.f}), "Medium", {36.f});
    element->m_pushButtonArray[0] = Button(Box("LeftBtn", row, kRight, {-385.f, 0.f}, {kTouch, kTouch}), TitleStyle("Blue", "<", 64.f));
    element->m_pushButtonArray[1] = Button(Box("RightBtn", row, kRight, {-75.f, 0.f}, {kTouch, kTouch}), TitleStyle("Blue", ">", 64.f));
    return element;
}
} // namespace

SettingsPopup* BuildSettingsPopup(engine::Node* popups)
{
    engine::Node* root = PopupRoot("SettingsPopup", popups);
    auto* popup = root->AddComponent<SettingsPopup>();
    // The height follows from the rows: slot 7 ends 1375 below the top, which leaves 155 for the
    // build line. Another row needs about 150 more.
    engine::Node* card = Card(root, {920.f, 1530.f}, "SETTINGS");
    popup->m_musicSlider = Volume(card, "MusicSlider", 0, "Music", "Icon/Music", SoundManagerTracks::Music);
    popup->m_sfxSlider = Volume(card, "SfxSlider", 1, "Sound", "Icon/Sound", SoundManagerTracks::Sfx);
    popup->m_vibrationElement = Switch(card, "VibrationElement", 2, "Vibration", "Icon/Vibration");
    popup->m_hapticsIntensityElement = HapticsIntensity(card, 3);
    popup->m_notificationElement = Switch(card, "NotificationElement", 4, "Reminders", "Icon/Notifications");
    popup->m_fpsCounterElement = Switch(card, "FpsCounterElement", 5, "FPS counter", "Icon/Fps");
    // The picture stays on the row, but the element no longer holds it and so cannot swap its
    // sprite when the switch changes.
    popup->m_fpsCounterElement->m_icon = nullptr;
    popup->m_qualityChooseElement = Quality(card, 6);
    popup->m_calmMotionElement = Switch(card, "CalmMotionElement", 7, "Less motion", "Icon/Motion");
    // On means less: the struck-through look goes with it.
    popup->m_calmMotionElement->m_offOnSpriteArray = {UiSprites::Get("Icon/Motion"), UiSprites::Get("Icon/MotionOff")};
    // Lists the rows in slot order. A new row has to be added here as well as built above, or code
    // that walks this array will miss it.
    popup->m_elementArray = {popup->m_musicSlider, popup->m_sfxSlider, popup->m_vibrationElement, popup->m_hapticsIntensityElement,
                             popup->m_notificationElement, popup->m_fpsCounterElement, popup->m_qualityChooseElement,
                             popup->m_calmMotionElement};
    popup->m_versionText = Label(Box("VersionText", card, kBottom, {0.f, 70.f}, {800.f, 50.f}), "", {32.f, Rgb(0xB7BEC7)});
    // Centred 30 inside the corner and 144 wide, it overhangs the card by 42 both ways. It is
    // added after the rows.
    popup->m_closeBtn = Button(Box("CloseBtn", card, kTopRight, {-30.f, -30.f}, {kTouch, kTouch}), IconStyle("Red", "Icon/Close"));
    FinishPopup(popup, root);
    return popup;
}

} // namespace Nimbo::Content::screens
