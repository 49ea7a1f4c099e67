/*
 * Shows the saved progress toward the bonus item, then animates one level's share and saves the
 * result. SetInstantInitValue must run before AnimateGauge, because it computes the target that
 * the coroutine moves to. The coroutine writes the progress once the bar has filled, before its
 * closing effects, and then tells onAnimationFinishAction whether the gauge was completed.
 */
#include "game/screens/ItemUnlockGauge.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "game/save/GameDatas.h"
#include "game/session/Unlocks.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;

namespace {
void SetAlpha(engine::ui::Image* img, float a)
{
    if (!img) return;
    glm::vec4 c = img->color();
    c.a = a;
    img->color(c);
}

engine::tween::TweenHandle FadeTo(engine::ui::Image* img, float a, float d)
{
    if (!img) return {};
    // The tween keeps the raw image pointer and reads it on later frames, so its handle must be
    // kept and killed before the image goes away.
    return engine::tween::To([img] { return img->color().a; }, [img](float v) { SetAlpha(img, v); }, a, d).SetEase(Ease::Linear);
}

void SetActive(const std::vector<engine::Node*>& nodes, bool active)
{
    for (engine::Node* n : nodes)
        if (n) n->SetActive(active);
}

std::string PlainNumber(float v)
{
    // to_string gives six decimals: "12.500000" becomes "12.5" and "25.000000" becomes "25". The
    // point protects the zeros before it, so 100 stays "100".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

void ItemUnlockGauge::Show(float progression, bool rounded)
{
    if (m_gaugeBarRect) m_gaugeBarRect->SetSizeWithCurrentAnchors(0, progression * m_gaugeBarFullWidth);
    if (!m_completionPercentTxt) return;
    const float percent = progression * 100.f;
    m_completionPercentTxt->text((rounded ? std::to_string(static_cast<int>(std::nearbyint(percent))) : PlainNumber(percent)) + "%");
}

void ItemUnlockGauge::SetInstantInitValue(const engine::ui::Sprite* p_previewSprite)
{
    // Stops a run still in progress, whose setter would otherwise overwrite the values set below.
    KillTweens();
    if (m_perviewImg) m_perviewImg->sprite(p_previewSprite);
    SetAlpha(m_innerGaugeImg, 0.f);
    SetActive(m_inProgressNodes, true);
    SetActive(m_completeNodes, false);
    const int count = Session::config().meta.levelCountToUnlockBonus;
    // A count of 4 gives steps of 0.25. A count of zero or less fills the gauge in a single level
    // instead of dividing by zero.
    m_gaugeInc = count > 0 ? 1.f / static_cast<float>(count) : 1.f;
    m_currentProgression = Session::datas().levelGiftProgression();
    m_targetProgression = m_currentProgression + m_gaugeInc;
    Show(m_currentProgression, false);
}

void ItemUnlockGauge::AnimateGauge() { StartCoroutine(AnimateGaugeCR()); }

engine::Routine ItemUnlockGauge::AnimateGaugeCR()
{
    m_innerFade = FadeTo(m_innerGaugeImg, 1.f, 0.2f);
    m_progressTween = engine::tween::To([this] { return m_currentProgression; },
                                        [this](float v) {
                                            m_currentProgression = v;
                                            Show(v, true);
                                        },
                                        m_targetProgression, m_gaugeTimer)
                          .SetTarget(this);
    co_await engine::WaitForSeconds(m_gaugeTimer);
    // The wait and the tween run separately, so the value is set to the exact target instead of
    // trusting the tween's last step.
    m_currentProgression = m_targetProgression;
    Show(m_currentProgression, true);
    m_innerFade = FadeTo(m_innerGaugeImg, 0.f, 0.5f);
    GameDatas& d = Session::datas();
    // A float sum of four quarters may land a hair under 1.
    if (m_currentProgression >= 1.f - 1e-4f) {
        d.levelGiftProgression(0.f);
        // Given with the progress reset, so a quit during the animation loses neither.
        if (m_rewardContent) Unlocks::Unlock(m_rewardContent->unlockableContentType, m_rewardContent->index, 0);
        co_await engine::WaitForSeconds(0.2f);
        SetActive(m_inProgressNodes, false);
        SetActive(m_completeNodes, true);
        if (m_parentNode) {
            // A punch killed midway could leave the node at an odd scale; the new one starts from
            // 1.
            m_parentNode->SetLocalScale(glm::vec3(1.f));
            m_punch = engine::tween::PunchScale(*m_parentNode, glm::vec3(0.12f), 0.5f, 0, 0.3f);
        }
        if (m_completionPS) {
            m_completionPS->Stop();
            m_completionPS->Play();
        }
        co_await engine::WaitForSeconds(1.f);
        if (onAnimationFinishAction) onAnimationFinishAction(true);
    } else {
        // Saves the target, so the next SetInstantInitValue starts from here: 0.25 leads to a
        // target of 0.5.
        d.levelGiftProgression(m_targetProgression);
        co_await engine::WaitForSeconds(0.5f);
        if (onAnimationFinishAction) onAnimationFinishAction(false);
    }
}

void ItemUnlockGauge::KillTweens()
{
    m_innerFade.Kill();
    m_progressTween.Kill();
    m_punch.Kill();
}

// The tweens hold raw pointers to this component and its images, so they must not outlive it.
void ItemUnlockGauge::OnDestroy() { KillTweens(); }

} // namespace Nimbo::Scene::MainScene::UI
