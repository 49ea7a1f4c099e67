/*
 * Two unrelated components share this code. One flips a UI root between active and inactive on
 * each button click. The other fades a black image whose single live instance is reached through a
 * weak pointer, so the static calls do nothing until that instance has run Start and found its
 * image.
 */
#include "game/ui/HideUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Selectable.h"

namespace Nimbo {

void HideUI::Awake()
{
    if (m_button) m_click = m_button->onClick.Subscribe([this] { Toggle(); });
}

void HideUI::Toggle()
{
    m_state = !m_state;
    engine::Log::Info(m_state ? "true" : "false");
    if (m_uiRoot) m_uiRoot->SetActive(m_state);
}

} // namespace Nimbo

namespace Nimbo::UI {

void BlackScreen::Awake()
{
    if (BlackScreen* current = s_instance.get(); current && current != this) {
        // A second instance removes its own node and leaves the first one registered.
        engine::Destroy(node());
        return;
    }
    s_instance.reset(this);
}

void BlackScreen::Start()
{
    m_image = node()->GetComponentInChildren<engine::ui::Image>(true);
    if (!m_image) return;
    m_image->color({0.f, 0.f, 0.f, 0.f});
    m_image->node()->SetActive(false);
}

void BlackScreen::OnDestroy() { m_tween.Kill(); }

void BlackScreen::Show(float fadeTime)
{
    BlackScreen* s = s_instance.get();
    if (!s || !s->m_image) return;
    engine::ui::Image* img = s->m_image;
    img->node()->SetActive(true);
    // An unfinished Hide must stop here, or it would keep pulling alpha down against this fade.
    // The new tween starts from the current alpha, so a cover caught at 0.4 goes from 0.4 to 1.
    s->m_tween.Kill();
    s->m_tween = engine::tween::To([img] { return img->color().a; }, [img](float a) { img->color({0.f, 0.f, 0.f, a}); }, 1.f, fadeTime)
                     .SetTarget(s);
}

void BlackScreen::Hide(float fadeTime)
{
    BlackScreen* s = s_instance.get();
    if (!s || !s->m_image) return;
    engine::ui::Image* img = s->m_image;
    s->m_tween.Kill();
    s->m_tween = engine::tween::To([img] { return img->color().a; }, [img](float a) { img->color({0.f, 0.f, 0.f, a}); }, 0.f, fadeTime)
                     .SetTarget(s)
                     .OnComplete([img] { img->node()->SetActive(false); });
}

} // namespace Nimbo::UI
