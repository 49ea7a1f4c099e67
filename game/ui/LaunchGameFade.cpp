/*
 * Keeps the screen covered until the level is loaded and the save data is ready. Awake makes its
 * own image opaque, OnLevelLoaded swaps that for the FadeManager's black screen, and once
 * GameDatas calls back the fade out begins, which switches this node off when it completes.
 */
#include "game/ui/LaunchGameFade.h"

#include "engine/core/Node.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/uikit/Image.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/ui/FadeManager.h"
#include "game/session/GameFlow.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void LaunchGameFade::Awake()
{
    if (m_img) {
        glm::vec4 c = m_img->color();
        c.a = 1.f;
        m_img->color(c);
    }
    m_levelLoaded = GameFlow::onLevelLoaded.Subscribe([this] { OnLevelLoaded(); });
}

// The subscribed lambda holds a raw this, so it must not outlive the component.
void LaunchGameFade::OnDestroy() { m_levelLoaded.Unsubscribe(); }

void LaunchGameFade::OnLevelLoaded()
{
    if (m_img) m_img->color({0.f, 0.f, 0.f, 0.f});
    FadeManager::ShowBlackScreen();
    // Held weakly, because the callback may run after the component is destroyed; the fade out
    // starts even then.
    GameDatas::RegisterOnInitializedCallback([weak = engine::Weak<LaunchGameFade>(this)] {
        // The level and the save are ready: the first frame worth seeing is this one.
        if (LaunchGameFade* self = weak.get())
            if (auto* systems = self->node()->engine().systems()) systems->SetPresentable(true);
        const float delay = Session::settings().ui.fadeTransitionDelay;
        FadeManager::FadeOut(delay, [weak] {
            if (LaunchGameFade* self = weak.get()) self->node()->SetActive(false);
        }, true);
    });
}

} // namespace Nimbo
