#pragma once
// Title banners of the win screen and the lose popup: a title and a level
// line on several labels at once. The animator variant plays its show and
// hide states through triggers, at high speed when asked to be instant; the
// move variant slides and fades in and out.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace Nimbo::UI {
class MoveAndFadeRect;
class TriggerAnimator;
}

namespace Nimbo {

class ATitleBanner : public engine::Component {
public:
    float showDuration = 0.5f;
    float hideDuration = 0.5f;
    std::vector<engine::ui::Text*> m_titleTmps;
    std::vector<engine::ui::Text*> m_levelTmps;

    std::string TitleTxt() const;
    void TitleTxt(const std::string& value);
    std::string LevelTxt() const;
    void LevelTxt(const std::string& value);

    void Awake() override {}
    void OnDestroy() override {}
    virtual void ResetToHiddenAnimation() {}
    virtual void PlayShowAnimation(bool) {}
    virtual void PlayHideAnimation(bool) {}
};

class AnimatorTitleBanner : public ATitleBanner {
public:
    UI::TriggerAnimator* m_animator = nullptr;

    void ResetToHiddenAnimation() override;
    void PlayShowAnimation(bool _instant) override;
    void PlayHideAnimation(bool _instant) override;

private:
    void PlayInstant();
    engine::Routine InstantCR();
    engine::RoutineHandle m_instant;
};

// A banner that drops in and fades with its element animator.
class MoveTitleBanner : public ATitleBanner {
public:
    UI::MoveAndFadeRect* m_move = nullptr;

    void ResetToHiddenAnimation() override;
    void PlayShowAnimation(bool _instant) override;
    void PlayHideAnimation(bool _instant) override;
};

} // namespace Nimbo
