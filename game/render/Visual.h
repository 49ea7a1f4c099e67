#pragma once
// Visual: the renderers of one object, with colour, outline, highlight and
// hit effects on top of its instanced renderer.

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/gfx/MeshRenderer.h"

namespace Nimbo {

class InstancedRenderer;

class Visual : public engine::Component {
public:
    engine::Node* m_center = nullptr;
    std::vector<engine::Weak<engine::gfx::MeshRenderer>> m_renderers;
    InstancedRenderer* instancedRenderer = nullptr;
    const engine::Template* m_destroyEffect = nullptr;

    std::vector<engine::gfx::MeshRenderer*> renderers() const;
    engine::Node* center() const { return m_center; }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual void SetVisible(bool visible);
    void PlayDestroyEffect();
    void SetOutlineColor(glm::vec4 color);
    void SetOutlineWidth(float width);
    void SetColor(glm::vec4 color);
    void PlayHighlightEffect();
    void PlayHitEffect(int frameCount);

    // Collects the renderers of the object and its children, takes the object
    // as centre and hands the renderers to the instanced renderer.
    void SetUp();

private:
    engine::Routine HitEffectCR(int frameCount);
};

} // namespace Nimbo
