/*
 * Plays a scripted finger into the engine's input. Tap and drag calls only queue steps; a hook at
 * the end of each frame feeds one step, which the next frame's input then picks up. Targets are
 * checked when a gesture is queued, while the position of each step is computed when it is fed.
 * The last fed position and the pressed flag let a gesture be cancelled cleanly halfway.
 */
#include "engine/runtime/InputDriver.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiSystem.h"

namespace engine::platform {
namespace {
// A dead or inactive node hides its whole subtree, so a match is active all the way up to its
// root.
Node* FindActiveUnder(Node* n, std::string_view name)
{
    if (!n->IsAlive() || !n->activeSelf()) return nullptr;
    if (n->name() == name) return n;
    for (Node* c : n->children())
        if (Node* hit = FindActiveUnder(c, name)) return hit;
    return nullptr;
}
} // namespace

InputDriver::InputDriver(Engine& engine) : m_engine(engine)
{
    // Fed after the frame, folded into the next one: where platform events land.
    m_hook = m_engine.AddHook(Phase::EndOfFrame, [this] { Feed(); });
}

// The hook captures this, so it must be gone before the driver is; Cancel first lifts a finger
// that is still down.
InputDriver::~InputDriver()
{
    Cancel();
    m_engine.RemoveHook(m_hook);
}

Node* InputDriver::FindActive(Engine& engine, std::string_view name)
{
    for (Node* r : engine.roots())
        if (Node* n = FindActiveUnder(r, name)) return n;
    return nullptr;
}

// Layout is brought up to date first so the corners are current. The centre is the midpoint of
// opposite corners: (100, 40) and (300, 80) give (200, 60). The topmost graphic there must belong
// to the node or a descendant, so a label on a button passes and a popup covering it fails.
std::optional<glm::vec2> InputDriver::TapPoint(Node* node)
{
    if (!node || !node->IsAlive() || !node->activeInHierarchy()) return std::nullopt;
    auto* rt = node->GetComponent<ui::RectTransform>();
    if (!rt) return std::nullopt;
    ui::UiSystem::Get().UpdateLayout();
    const auto c = rt->GetWorldCorners();
    const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
    const ui::Graphic* top = ui::UiSystem::Get().events().RaycastTop(centre);
    if (!top || !(top->node() == node || top->node()->IsChildOf(node))) return std::nullopt;
    return centre;
}

std::optional<glm::vec2> InputDriver::WorldToScreen(glm::vec3 world)
{
    const gfx::Camera* cam = gfx::Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    // A depth of zero or less is not in front of the camera, so its x and y are no use as a screen
    // position.
    if (p.z <= 0.f) return std::nullopt;
    return glm::vec2(p);
}

glm::vec2 InputDriver::ScreenSize()
{
    const glm::ivec2 s = ui::UiSystem::Get().screenSize();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

bool InputDriver::IsOverUI(glm::vec2 screen) { return ui::UiSystem::Get().events().IsPointerOverUI(screen); }

bool InputDriver::Tap(Node* node)
{
    const auto at = TapPoint(node);
    if (!at) return false;
    TapScreen(*at);
    return true;
}

void InputDriver::TapScreen(glm::vec2 screen)
{
    m_steps.push_back({Kind::Down, [screen] { return screen; }});
    m_steps.push_back({Kind::Up, [screen] { return screen; }});
}

// The moves end exactly on the target: from x 0 to 80 in 4 moves gives 20, 40, 60, 80. With the
// press, hold and release, the gesture takes moveFrames + 3 frames; a count below 1 is treated as
// 1.
void InputDriver::DragScreen(glm::vec2 from, glm::vec2 to, int moveFrames)
{
    const int n = std::max(1, moveFrames);
    m_steps.push_back({Kind::Down, [from] { return from; }});
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        m_steps.push_back({Kind::Move, [from, to, t] { return from + (to - from) * t; }});
    }
    // One frame without an event separates the last move from the release.
    m_steps.push_back({Kind::Hold, {}});
    m_steps.push_back({Kind::Up, [to] { return to; }});
}

// Both ends must be in front of the camera and the start off the UI, or nothing is queued. Each
// world point is projected when its step is fed, so the finger follows a camera that moves during
// the drag.
bool InputDriver::DragWorld(glm::vec3 from, glm::vec3 to, int moveFrames)
{
    const auto start = WorldToScreen(from);
    if (!start || !WorldToScreen(to) || IsOverUI(*start)) return false;
    const int n = std::max(1, moveFrames);
    // A point that leaves the camera's view keeps the finger where it was.
    auto screenOf = [this](glm::vec3 w) { return [this, w] { return WorldToScreen(w).value_or(m_last); }; };
    m_steps.push_back({Kind::Down, screenOf(from)});
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        m_steps.push_back({Kind::Move, screenOf(from + (to - from) * t)});
    }
    m_steps.push_back({Kind::Hold, {}});
    m_steps.push_back({Kind::Up, screenOf(to)});
    return true;
}

// Sends the release at once instead of queueing it, at the last fed position, so input is not left
// with a pointer down.
void InputDriver::Cancel()
{
    m_steps.clear();
    if (m_pressed) input::Input::PointerUp(kPointerId, m_last);
    m_pressed = false;
}

// One step per call keeps press, moves and release in separate frames.
void InputDriver::Feed()
{
    if (m_steps.empty()) return;
    const Step step = m_steps.front();
    m_steps.pop_front();
    // Must come before where() is called: a Hold step has an empty function, and calling that
    // would throw.
    if (step.kind == Kind::Hold) return;
    m_last = step.where();
    switch (step.kind) {
    case Kind::Down:
        input::Input::PointerDown(kPointerId, m_last);
        m_pressed = true;
        break;
    case Kind::Move: input::Input::PointerMove(kPointerId, m_last); break;
    case Kind::Up:
        input::Input::PointerUp(kPointerId, m_last);
        m_pressed = false;
        break;
    case Kind::Hold: break;
    }
}

} // namespace engine::platform
