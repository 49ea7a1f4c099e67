/*
 * Colours UI graphics from a shared preset, with a separate state for the black veil. A manager
 * gathers the changers below its node, passes its preset and veil state to them, and each one then
 * recolours its own graphic.
 */
#include "game/ui/GraphicColorChanger.h"

#include "engine/core/Node.h"
#include "engine/uikit/Graphic.h"

namespace Nimbo::UI {

void GraphicColorChanger::Awake()
{
    if (!m_img) m_img = GetComponent<engine::ui::Graphic>();
}

void GraphicColorChanger::UpdateColors(std::shared_ptr<ButtonColorPreset> _preset, bool _isBlackVeil)
{
    m_colorPreset = std::move(_preset);
    m_isBlackVeil = _isBlackVeil;
    UpdateColors();
}

void GraphicColorChanger::UpdateColors(std::shared_ptr<ButtonColorPreset> _preset)
{
    m_colorPreset = std::move(_preset);
    UpdateColors();
}

void GraphicColorChanger::UpdateColors()
{
    if (!m_colorPreset || !m_img) return;
    glm::vec4 target = m_colorPreset->GetColor(m_imageType, m_isBlackVeil);
    // Done before the colour comparison, since visibility can change while the colour stays the
    // same.
    m_img->SetEnabled(!(m_isBlackVeil && m_hiddenInBlackVeil));
    const glm::vec4 d = m_img->color() - target;
    // Skips the write when the colours are practically equal; 1e-10 is a squared distance, so the
    // limit is 1e-5.
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) return;
    if (m_preserveAlpha) target.a = m_img->color().a;
    m_img->color(target);
}

void GraphicColorChangerManager::Collect()
{
    array = node()->GetComponentsInChildren<GraphicColorChanger>(true);
    list.clear();
    // A changer belongs to its nearest manager, so those under a nested manager are left to that
    // one.
    for (GraphicColorChanger* c : array)
        if (c->node()->GetComponentInParent<GraphicColorChangerManager>() == this) list.push_back(c);
}

void GraphicColorChangerManager::Apply(const bool* interactable)
{
    // The result is cached, so changers added later are not picked up until Collect runs again.
    if (array.empty() || list.empty()) Collect();
    for (GraphicColorChanger* c : list) {
        if (!c->IsAlive()) continue;
        c->m_colorPreset = colorPreset;
        // A null pointer means that each changer keeps its current veil state.
        if (interactable) c->m_isBlackVeil = !*interactable;
        c->UpdateColors();
    }
}

void GraphicColorChangerManager::UpdateColors() { Apply(nullptr); }

void GraphicColorChangerManager::UpdateColors(bool _isInteractable) { Apply(&_isInteractable); }

// Gives false while nothing has been collected.
bool GraphicColorChangerManager::IsCurrentlyBlackVeil() const { return !array.empty() && array.front()->IsBlackVeil(); }

} // namespace Nimbo::UI
