/*
 * Shows short-lived labels taken from a template's instance pool. Spawn obtains a node, makes sure
 * it carries a FloatingNumber and calls Begin, which sets origin, age and text anew because the
 * node may have been used before. Update then turns the age into a rise, an opacity and a scale,
 * and Show writes them to the label the node has, a WorldText or a UI Text. Once the age reaches
 * the lifetime, Finish releases the node.
 */
#include "engine/sdk/FloatingNumbers.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/WorldText.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"

namespace engine::sdk {

namespace {
constexpr float kPopShare = 0.15f;
} // namespace

std::size_t FloatingNumber::IdleCount(const Template& tpl)
{
    return tpl ? static_cast<std::size_t>(PoolOf(tpl).idleCount()) : 0;
}

std::size_t FloatingNumber::ShowingCount(const Template& tpl)
{
    return tpl ? static_cast<std::size_t>(PoolOf(tpl).liveCount()) : 0;
}

FloatingNumber* FloatingNumber::Spawn(const Template& tpl, const glm::vec3& worldPosition, std::string_view text,
                                      Node* uiParent)
{
    Node* n = engine::Spawn(tpl, uiParent, worldPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!n) return nullptr;
    // A template without one still floats; such a label is not like its
    // template any more and is not kept once it is done.
    FloatingNumber* number = n->GetComponent<FloatingNumber>();
    if (!number) number = n->AddComponent<FloatingNumber>();
    number->Begin(worldPosition, text);
    return number;
}

// Show derives each frame's colour from m_color, not from the label's current one, so the fade
// does not compound from frame to frame.
void FloatingNumber::Awake()
{
    // The authored colour, before any fading.
    if (auto* label = GetComponent<gfx::WorldText>()) m_color = label->color;
    else if (auto* uiLabel = GetComponent<ui::Text>()) m_color = uiLabel->color();
}

void FloatingNumber::Begin(const glm::vec3& worldPosition, std::string_view text)
{
    m_origin = worldPosition;
    m_age = 0.f;
    if (auto* label = GetComponent<gfx::WorldText>()) label->text.assign(text);
    else if (auto* uiLabel = GetComponent<ui::Text>()) uiLabel->text(std::string(text));
    // Drawn at once, so a reused label does not keep the faded look of its last showing until the
    // next Update.
    Show(0.f, 1.f, popScale);
}

void FloatingNumber::Update()
{
    m_age += Time::deltaTime();
    if (m_age >= lifetime) {
        // The node is given up here, so nothing below may touch it.
        Finish();
        return;
    }
    const float t = lifetime > 0.f ? m_age / lifetime : 1.f;
    // Quick out, slow in: the number leaps up, then drifts while it fades.
    const float up = 1.f - (1.f - t) * (1.f - t);
    // With the default lifetime and fadeStart, age 0.63 gives t = 0.7 and alpha = 1 - 0.3 / 0.6 =
    // 0.5. The lower bound on the divisor avoids dividing by zero when fadeStart is 1.
    const float alpha = t <= fadeStart ? 1.f : 1.f - (t - fadeStart) / std::max(1e-4f, 1.f - fadeStart);
    const float scale = t < kPopShare ? popScale + (1.f - popScale) * (t / kPopShare) : 1.f;
    Show(rise * up, alpha, scale);
}

void FloatingNumber::Show(float riseBy, float alpha, float scale)
{
    m_alpha = alpha;
    node()->SetLocalScale(glm::vec3(scale));
    if (auto* label = GetComponent<gfx::WorldText>()) {
        node()->SetPosition(m_origin + glm::vec3(0.f, riseBy, 0.f));
        label->color = glm::vec4(glm::vec3(m_color), m_color.a * alpha);
        return;
    }
    auto* uiLabel = GetComponent<ui::Text>();
    const gfx::Camera* camera = gfx::Camera::main();
    if (!uiLabel || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(m_origin);
    const ui::Canvas* canvas = node()->GetComponentInParent<ui::Canvas>();
    // The rise is in canvas units while the screen point is in pixels: at scale factor 2, a rise
    // of 10 moves the label 20 pixels.
    const float pixels = canvas ? canvas->rootCanvas()->scaleFactor() : 1.f;
    ui::Rt(node())->SetPosition({screen.x, screen.y + riseBy * pixels, 0.f});
    // Behind the camera there is nothing to show.
    uiLabel->color(glm::vec4(glm::vec3(m_color), screen.z > 0.f ? m_color.a * alpha : 0.f));
}

void FloatingNumber::Finish() { Release(node()); }

} // namespace engine::sdk
