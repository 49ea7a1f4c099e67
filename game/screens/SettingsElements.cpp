/*
 * Connects the settings rows to the sound manager, the saved game data and the tween library. A
 * row subscribes to its buttons in Awake and drops those subscriptions in OnDestroy. Stored values
 * are pulled into the widgets when a row is shown or told to refresh, and that path saves nothing.
 * A tap or a released slider goes the other way: the value is changed in its owner, the widget is
 * redrawn and the result is saved. The on/off switch is the exception, since it merely reports the
 * tap and waits to be told what to draw.
 */
#include "game/screens/SettingsElements.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiTweens.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/services/HapticIntensity.h"
#include "game/render/RenderQuality.h"
#include "game/save/GameDatas.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerSettingsInfo.h"
#include "game/ui/PushButton.h"
#include "game/screens/SettingsPopup.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

namespace {
// Null when there is no sound manager or it has no settings yet, so callers test the result before
// using it.
SoundManagerSettingsInfo* SoundSettings()
{
    SoundManager* sounds = SoundManager::Instance();
    return sounds ? sounds->settingsInfo.get() : nullptr;
}

// White with the given alpha. The switch labels are written through this, so a tint given to them
// elsewhere is replaced by white.
glm::vec4 WithAlpha(float a) { return {1.f, 1.f, 1.f, a}; }
} // namespace

GameSettings& SettingsElement::gameConfig() { return Session::config().game; }
GameAssets& SettingsElement::gameAssets() { return Session::assets(); }
GameDatas& SettingsElement::gameData() { return Session::datas(); }

void SettingsElement::SetBackColor(bool active)
{
    if (m_backColorImg) m_backColorImg->node()->SetActive(active);
}

// ---- switch ----

void SettingsRadialElement::Awake()
{
    if (m_pushButton) m_click = m_pushButton->Subscribe([this] { OnClickRadial(); });
}

void SettingsRadialElement::OnDestroy()
{
    m_click.Unsubscribe();
    m_seq.Kill();
}

// The switch does not flip itself. The owner decides the new state and passes it back through
// SetRadialValue, so the drawing cannot run ahead of the stored value.
void SettingsRadialElement::OnClickRadial()
{
    if (onClick) onClick();
}

// Draws a state without storing it or calling onClick. With the default positions, isOn puts the
// dot at x = 40, fades the "off" label to alpha 0 and the "on" label to alpha 1; switching off
// gives x = -40 and the alphas swapped.
void SettingsRadialElement::SetRadialValue(bool isOn, bool instant)
{
    // Killed in both modes: a sequence still running from the last tap would otherwise go on
    // pulling the dot and colours towards the old state.
    m_seq.Kill();
    const float dotX = isOn ? dotXLocalPoses.y : dotXLocalPoses.x;
    const glm::vec4 track = isOn ? SettingsPopup::YELLOW : SettingsPopup::BACKDARKGRAY;
    const float offAlpha = isOn ? 0.f : 1.f;
    const float onAlpha = 1.f - offAlpha;
    engine::ui::RectTransform* dot = m_DotRectTfm;
    engine::ui::Image* back = m_radialBackColorImg;
    engine::ui::Text* offLabel = m_offOnTMPArray[0];
    engine::ui::Text* onLabel = m_offOnTMPArray[1];
    if (instant) {
        if (dot) dot->anchoredPosition({dotX, dot->anchoredPosition().y});
        if (back) back->color(track);
        if (offLabel) offLabel->color(WithAlpha(offAlpha));
        if (onLabel) onLabel->color(WithAlpha(onAlpha));
    } else {
        m_seq = engine::tween::Sequence::Create();
        m_seq.SetUpdate(UpdateMode::RealTime);
        m_seq.SetTarget(this);
        bool first = true;
        // The first tween is appended and later ones are joined to it, so they run side by side
        // for 0.15 s. The flag is needed because the dot, the track or a label may be missing, and
        // whichever part comes first has to open the sequence.
        auto place = [&](engine::tween::TweenHandle t) {
            t.SetEase(Ease::Linear);
            if (first) m_seq.Append(t);
            else m_seq.Join(t);
            first = false;
        };
        if (dot)
            place(engine::ui::AnchorMoveXTo(*dot, dotX, 0.15f));
        if (back)
            place(engine::tween::To([back] { return back->color(); }, [back](glm::vec4 c) { back->color(c); }, track, 0.15f));
        // A plain pointer, not a structured binding: lambdas capture it under every compiler.
        for (const auto& fade : {std::pair{offLabel, offAlpha}, std::pair{onLabel, onAlpha}})
            if (engine::ui::Text* label = fade.first)
                place(engine::tween::To([label] { return label->color().a; }, [label](float a) { label->color(WithAlpha(a)); },
                                        fade.second, 0.15f));
    }
    // The sprite changes at once even when the rest is animated, as it has no in-between state.
    if (m_icon) m_icon->sprite(m_offOnSpriteArray[isOn ? 1 : 0]);
}

// ---- volume slider ----

void ClickSoundSlider::OnPointerUp(engine::ui::PointerEventData& e)
{
    engine::ui::Slider::OnPointerUp(e);
    // The release is handled as one last drag, so a tap on the track without any movement also
    // sets the value. A disabled slider keeps its value.
    if (IsInteractable()) OnDrag(e);
    // Runs after the value has settled, so the listener reads the final one. It is called for a
    // disabled slider too.
    if (onPointerUpAction) onPointerUpAction();
}

void SettingsSoundSliderElement::Awake()
{
    if (m_slider) {
        m_valueChanged = m_slider->onValueChanged.Subscribe([this](float value) { OnSliderChanged(value); });
        // Saving waits for the finger to lift. While dragging, OnSliderChanged changes the volume
        // alone, so a sweep across the slider costs one write and the icon changes once at the
        // end.
        m_slider->onPointerUpAction = [this] {
            UpdateIcon();
            PersistSoundSettings();
        };
    }
    if (pushButton) m_muteClick = pushButton->Subscribe([this] { OnClickMuteBtn(); });
}

void SettingsSoundSliderElement::OnDestroy()
{
    m_valueChanged.Unsubscribe();
    m_muteClick.Unsubscribe();
}

void SettingsSoundSliderElement::UpdateSliderValue()
{
    SoundManagerSettingsInfo* settings = SoundSettings();
    // Set without notifying, otherwise showing the stored volume would come back through
    // OnSliderChanged as if the player had moved the slider.
    if (m_slider && settings) m_slider->SetValueWithoutNotify(settings->GetTrackVolume(m_track));
    UpdateIcon();
}

void SettingsSoundSliderElement::UpdateIcon()
{
    // The comparison is strict: with the default threshold of 0.01, a value of 0.01 shows the
    // muted sprite and 0.02 the audible one.
    if (m_icon && m_slider) m_icon->sprite(m_offOnSpriteArray[m_slider->value() > m_muteValue ? 1 : 0]);
}

void SettingsSoundSliderElement::OnSliderChanged(float value)
{
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetVolumeTrack(m_track, value);
}

void SettingsSoundSliderElement::OnClickMuteBtn()
{
    SoundManager* sounds = SoundManager::Instance();
    SoundManagerSettingsInfo* settings = SoundSettings();
    if (!sounds || !settings) return;
    // Muted is judged by the volume against the same threshold as the icon, so dragging the slider
    // down to the bottom makes the next tap an unmute.
    if (settings->GetTrackVolume(m_track) > m_muteValue) sounds->MuteTrack(m_track);
    else sounds->UnmuteTrack(m_track);
    // Reads the volume back from the settings, since muting changes it there and not in the
    // slider.
    UpdateSliderValue();
    PersistSoundSettings();
}

void PersistSoundSettings()
{
    SoundManagerSettingsInfo* settings = SoundSettings();
    if (!settings) return;
    settings->SaveSoundSettings();
    // The sound settings are already written by now; without a session there is just no preference
    // store to copy them into.
    if (!Session::isInitialized()) return;
    PlayerPrefDatas& prefs = Session::datas().playerPrefDatas();
    // The preferences hold a second copy of these values. They are filled in before SaveSettings
    // so that the save contains the new ones.
    prefs.musicVolume = settings->GetTrackVolume(SoundManagerTracks::Music);
    prefs.sfxVolume = settings->GetTrackVolume(SoundManagerTracks::Sfx);
    prefs.soundActive = settings->Settings.SfxOn;
    SaveSettings();
}

// ---- chooser ----

void SettingsEnumElement::Awake()
{
    if (m_pushButtonArray[0]) m_leftClick = m_pushButtonArray[0]->Subscribe([this] { OnClickLeft(); });
    if (m_pushButtonArray[1]) m_rightClick = m_pushButtonArray[1]->Subscribe([this] { OnClickRight(); });
}

void SettingsEnumElement::OnDestroy()
{
    m_leftClick.Unsubscribe();
    m_rightClick.Unsubscribe();
    m_backColorTween.Kill();
}

void SettingsEnumElement::AnimateBackColor()
{
    // Quick taps restart the flash from full yellow instead of leaving two fades working on the
    // same image.
    m_backColorTween.Kill();
    engine::ui::Image* img = m_enumBackColorImg;
    if (!img) return;
    img->color(SettingsPopup::YELLOW);
    m_backColorTween = engine::tween::To([img] { return img->color(); }, [img](glm::vec4 c) { img->color(c); },
                                         SettingsPopup::BACKDARKGRAY, 0.5f)
                           .SetEase(Ease::Linear)
                           .SetUpdate(UpdateMode::RealTime)
                           .SetTarget(this);
}

void SettingsQualityChooseElement::OnEnable()
{
    if (!Session::isInitialized()) return;
    m_currentEnumIndex = gameData().inGameQuality();
    // Passing true shows the stored quality without the flash, the save or the onClick call that
    // belong to a player's choice.
    ApplyNewIndex(true);
}

void SettingsQualityChooseElement::OnClickLeft()
{
    // Wraps round at the low end: Mid (1) goes to Low (0), and Low goes to High (2).
    m_currentEnumIndex = m_currentEnumIndex <= static_cast<int>(QualitySettings::Low) ? static_cast<int>(QualitySettings::High)
                                                                                      : m_currentEnumIndex - 1;
    ApplyNewIndex(false);
}

void SettingsQualityChooseElement::OnClickRight()
{
    // The mirror of the left arrow: High (2) goes back to Low (0).
    m_currentEnumIndex = m_currentEnumIndex >= static_cast<int>(QualitySettings::High) ? static_cast<int>(QualitySettings::Low)
                                                                                       : m_currentEnumIndex + 1;
    ApplyNewIndex(false);
}

void SettingsQualityChooseElement::ApplyNewIndex(bool isInit)
{
    static constexpr const char* kNames[] = {"Low", "Mid", "High"};
    // An index outside 0..2, as a stored value might be, becomes High. This also keeps the lookup
    // in kNames within its three entries, so it has to come first.
    if (m_currentEnumIndex < 0 || m_currentEnumIndex > 2) m_currentEnumIndex = static_cast<int>(QualitySettings::High);
    if (!isInit) {
        AnimateBackColor();
        GameDatas& datas = gameData();
        datas.inGameQuality(m_currentEnumIndex);
        RenderQuality::PlayerChose();
        RenderQuality::Apply();
        SaveSettings();
        if (onClick) onClick();
    }
    if (m_valueTmp) m_valueTmp->text(kNames[m_currentEnumIndex]);
}

// ---- haptics strength ----

void SettingsHapticsIntensityElement::OnEnable()
{
    if (!Session::isInitialized()) return;
    m_currentEnumIndex = gameData().playerPrefDatas().hapticsIntensity;
    SetAvailable(gameData().isVibrationActive());
    ShowValue();
}

void SettingsHapticsIntensityElement::OnClickLeft() { Step(-1); }
void SettingsHapticsIntensityElement::OnClickRight() { Step(1); }

// Dims the row and blocks its input without hiding it. The popup calls this when the vibration
// switch is flipped, and OnEnable when the row appears.
void SettingsHapticsIntensityElement::SetAvailable(bool available)
{
    if (!m_group) return;
    m_group->alpha = available ? 1.f : 0.4f;
    m_group->interactable = available;
}

void SettingsHapticsIntensityElement::Step(int by)
{
    // Unlike the quality chooser, this stops at the ends. From index 0 a step of -1 clamps back to
    // 0, and the return below then skips the flash, the save and the vibration.
    const int next = std::clamp(m_currentEnumIndex + by, 0, kHapticIntensityCount - 1);
    if (next == m_currentEnumIndex) return;
    m_currentEnumIndex = next;
    AnimateBackColor();
    gameData().playerPrefDatas().hapticsIntensity = next;
    // Has to precede the test pulse below, which would otherwise be played at the previous
    // strength.
    ApplyHapticIntensity(static_cast<HapticIntensity>(next));
    SaveSettings();
    // The player feels the new strength right away.
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::MediumImpact);
    ShowValue();
    if (onClick) onClick();
}

void SettingsHapticsIntensityElement::ShowValue()
{
    // Corrects an out-of-range stored strength in the member itself, so the next Step starts from
    // a valid index. The stored value is left alone until the player takes a step.
    m_currentEnumIndex = std::clamp(m_currentEnumIndex, 0, kHapticIntensityCount - 1);
    if (m_valueTmp) m_valueTmp->text(HapticIntensityName(static_cast<HapticIntensity>(m_currentEnumIndex)));
}

} // namespace Nimbo::Scene::MainScene::UI
