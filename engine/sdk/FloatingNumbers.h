#pragma once
// FloatingNumber: the stand-in for the floating damage-number package. A
// label pops up at a point, rises and fades out: in the world (a WorldText on
// its node) or on the UI (a Text on a node under a canvas, kept over the
// world point as the camera moves). Labels come from the template's instance
// pool (InstancePool.h), so a stream of hits builds nothing new once warm.

#include <cstddef>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine::sdk {

class FloatingNumber : public Component {
public:
    float lifetime = 0.9f;  // game seconds
    float rise = 1.2f;      // over the lifetime: world units, or canvas units for a UI label
    float fadeStart = 0.4f; // share of the lifetime shown at full strength
    float popScale = 1.35f; // starting size, settling to 1 over the first 15% of the lifetime

    // A label of this template showing `text` at the world position; a UI
    // template is placed under `uiParent`. Null when the template builds no
    // label.
    static FloatingNumber* Spawn(const Template& tpl, const glm::vec3& worldPosition, std::string_view text,
                                 Node* uiParent = nullptr);
    // Labels of the template waiting in its pool, and showing now.
    static std::size_t IdleCount(const Template& tpl);
    static std::size_t ShowingCount(const Template& tpl);

    float age() const { return m_age; }
    float alpha() const { return m_alpha; }
    void Awake() override;
    void Update() override;

private:
    void Begin(const glm::vec3& worldPosition, std::string_view text);
    void Show(float rise, float alpha, float scale);
    void Finish();

    glm::vec3 m_origin{0.f};
    glm::vec4 m_color{1.f};
    float m_age = 0.f;
    float m_alpha = 1.f;
};

} // namespace engine::sdk
