/*
 * Plays one shared click sound through a weakly held instance, and moves a node's local height
 * along a cosine of game time.
 */
#include "game/ui/UISounds.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Nimbo::UI {

void UISounds::Start()
{
    if (UISounds* current = s_singleton.get(); current && current != this) {
        // A later instance removes its whole node, including any other components on it.
        engine::Destroy(node());
        return;
    }
    s_singleton.reset(this);
}

void UISounds::PlayClickSound()
{
    UISounds* s = s_singleton.get();
    if (s && s->m_clicSound) s->m_clicSound->Play();
}

void Hover::Start()
{
    // Computed once, so later changes to the height limits have no effect.
    m_hoverHeight = (maxHeight + minHeight) * 0.5f;
    m_hoverRange = maxHeight - minHeight;
}

void Hover::Update()
{
    glm::vec3 p = node()->localPosition();
    p.y = m_hoverHeight + m_hoverRange * std::cos(engine::Time::time() * hoverSpeed);
    node()->SetLocalPosition(p);
}

} // namespace Nimbo::UI
