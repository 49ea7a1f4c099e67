/*
 * Restyles the strip of dots from the saved planet index. UpdateProgress finds the current slot
 * within the world, tweens the slot widths and colours each dot by its place before, at or after
 * that slot. It kills the earlier tweens first, so it can be called again at will; OnDestroy kills
 * them too, because their lambdas hold raw pointers to the widgets.
 */
#include "game/screens/LevelProgressionContainer.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/LayoutGroup.h"
#include "game/session/Session.h"
#include "game/save/GameDatas.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

void LevelProgressionContainer::KillTweens()
{
    m_colorBlinkTween.Kill();
    for (auto& t : m_widthTweens) t.Kill();
    m_widthTweens.clear();
}

void LevelProgressionContainer::UpdateProgress()
{
    if (m_levelCountPerWorld <= 0) return;
    // With 4 levels per world, planet index 6 gives slot 2: dots 0 and 1 are done, dot 2 blinks
    // and dot 3 is to come. The check above keeps the division from hitting zero.
    const int k = Session::datas().CurrentPlanetIndex() % m_levelCountPerWorld;
    KillTweens();
    // The two lists may differ in length or hold nulls, so the loop runs to the longer one and
    // each half checks its own entry.
    const size_t count = std::max(m_layoutElements.size(), m_fillImgArray.size());
    for (size_t i = 0; i < count; ++i) {
        const int a = static_cast<int>(i);
        if (i < m_layoutElements.size() && m_layoutElements[i]) {
            engine::ui::LayoutElement* e = m_layoutElements[i];
            // A negative width gets a real starting value, or the tween would begin below zero.
            if (e->preferredWidth < 0.f) e->preferredWidth = kOtherWidth;
            m_widthTweens.push_back(engine::tween::To([e] { return e->preferredWidth; }, [e](float w) { e->preferredWidth = w; },
                                                      a == k ? kCurrentWidth : kOtherWidth, 0.5f)
                                        .SetUpdate(UpdateMode::RealTime)
                                        .SetTarget(this));
        }
        if (i >= m_fillImgArray.size() || !m_fillImgArray[i]) continue;
        engine::ui::Image* img = m_fillImgArray[i];
        if (a < k) img->color(m_fillColors[0]);
        else if (a > k) img->color(m_fillColors[3]);
        else {
            // The tween starts from the image's present colour, so this sets one end of the blink.
            // It then swings to the third colour and back until it is killed.
            img->color(m_fillColors[1]);
            m_colorBlinkTween = engine::tween::To([img] { return img->color(); }, [img](glm::vec4 c) { img->color(c); },
                                                  m_fillColors[2], 0.7f)
                                    .SetEase(Ease::Linear)
                                    .SetLoops(-1, engine::tween::LoopType::Yoyo)
                                    .SetUpdate(UpdateMode::RealTime)
                                    .SetTarget(this);
        }
    }
}

void LevelProgressionContainer::OnDestroy() { KillTweens(); }

} // namespace Nimbo::Scene::MainScene::UI
