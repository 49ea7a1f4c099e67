#include "engine/sdk/FloatingNumbers.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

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
struct Pool {
    std::vector<Weak<FloatingNumber>> idle;
    std::vector<Weak<FloatingNumber>> showing;
};

std::map<std::string, Pool, std::less<>>& Pools()
{
    static std::map<std::string, Pool, std::less<>> pools;
    return pools;
}

void Prune(std::vector<Weak<FloatingNumber>>& list)
{
    std::erase_if(list, [](const Weak<FloatingNumber>& w) { return w.get() == nullptr; });
}

std::size_t Live(std::string_view key, std::vector<Weak<FloatingNumber>> Pool::*list)
{
    auto& pools = Pools();
    const auto it = pools.find(key);
    if (it == pools.end()) return 0;
    Prune(it->second.*list);
    return (it->second.*list).size();
}

constexpr float kPopShare = 0.15f;
} // namespace

std::size_t FloatingNumber::IdleCount(const Template& tpl) { return Live(tpl.name(), &Pool::idle); }
std::size_t FloatingNumber::ShowingCount(const Template& tpl) { return Live(tpl.name(), &Pool::showing); }

FloatingNumber* FloatingNumber::Spawn(const Template& tpl, const glm::vec3& worldPosition, std::string_view text,
                                      Node* uiParent)
{
    if (!tpl) return nullptr;
    auto [it, added] = Pools().try_emplace(tpl.name());
    Pool& pool = it->second;
    FloatingNumber* number = nullptr;
    while (!pool.idle.empty() && !number) {
        number = pool.idle.back().get();
        pool.idle.pop_back();
    }
    if (number) {
        if (uiParent && number->node()->parent() != uiParent) number->node()->SetParent(uiParent);
        number->node()->SetActive(true);
    } else {
        Node* n = Instantiate(tpl, uiParent, worldPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
        if (!n) return nullptr;
        number = n->GetComponent<FloatingNumber>();
        if (!number) number = n->AddComponent<FloatingNumber>();
        if (auto* label = n->GetComponent<gfx::WorldText>()) number->m_color = label->color;
        else if (auto* uiLabel = n->GetComponent<ui::Text>()) number->m_color = uiLabel->color();
    }
    number->m_key = it->first.c_str();
    Prune(pool.showing);
    pool.showing.emplace_back(number);
    number->Begin(worldPosition, text);
    return number;
}

void FloatingNumber::Begin(const glm::vec3& worldPosition, std::string_view text)
{
    m_origin = worldPosition;
    m_age = 0.f;
    if (auto* label = GetComponent<gfx::WorldText>()) label->text = std::string(text);
    else if (auto* uiLabel = GetComponent<ui::Text>()) uiLabel->text(std::string(text));
    Show(0.f, 1.f, popScale);
}

void FloatingNumber::Update()
{
    m_age += Time::deltaTime();
    if (m_age >= lifetime) {
        Finish();
        return;
    }
    const float t = lifetime > 0.f ? m_age / lifetime : 1.f;
    // Quick out, slow in: the number leaps up, then drifts while it fades.
    const float up = 1.f - (1.f - t) * (1.f - t);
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
    const float pixels = canvas ? canvas->rootCanvas()->scaleFactor() : 1.f;
    ui::Rt(node())->SetPosition({screen.x, screen.y + riseBy * pixels, 0.f});
    // Behind the camera there is nothing to show.
    uiLabel->color(glm::vec4(glm::vec3(m_color), screen.z > 0.f ? m_color.a * alpha : 0.f));
}

void FloatingNumber::Finish()
{
    node()->SetActive(false);
    if (!m_key) return;
    auto it = Pools().find(std::string_view(m_key));
    if (it == Pools().end()) return;
    std::erase_if(it->second.showing, [this](const Weak<FloatingNumber>& w) { return w.get() == this || !w.get(); });
    it->second.idle.emplace_back(this);
}

} // namespace engine::sdk
