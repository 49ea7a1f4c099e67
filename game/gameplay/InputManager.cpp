/*
 * Splits each frame's engine touches into those the UI holds and those gameplay may see, then
 * answers static queries from the second group. The hook added in Awake runs SplitTouches after
 * input; the touch queries read the list it left through TouchAt, by position rather than by
 * finger. With no manager they report no touch and zero movement. Movement comes from the slide
 * area instead of the touch list.
 */
#include "game/gameplay/InputManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/uikit/UiSystem.h"
#include "game/gameplay/SlideArea.h"

namespace Nimbo::InputControllers {

namespace {
using engine::input::Touch;
using engine::input::TouchPhase;

engine::Weak<InputManager> g_instance;

// Began is left out, so isTouching is false on the frame touchDown is true.
bool Touching(const Touch* t) { return t && (t->phase == TouchPhase::Moved || t->phase == TouchPhase::Stationary); }
} // namespace

InputManager* InputManager::singleton() { return g_instance.get(); }

// The pointer goes into m_touches, which SplitTouches refills, so it must not be kept past the
// frame. When the first touch leaves the list, the second moves up to index 0.
const Touch* InputManager::TouchAt(size_t i)
{
    const InputManager* m = singleton();
    return m && i < m->m_touches.size() ? &m->m_touches[i] : nullptr;
}

void InputManager::Awake()
{
    // A duplicate leaves before adding a hook, so its m_splitStep stays 0 and its OnDestroy
    // removes none.
    if (g_instance.get() && g_instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    g_instance.reset(this);
    m_splitStep = node()->engine().AddHook(engine::Phase::AfterInput, [this] { SplitTouches(); });
}

void InputManager::OnDestroy()
{
    // A weak handle already reads null for a component being destroyed, so the
    // hook goes whenever this one added it: a scene reload must not leave it.
    if (m_splitStep) node()->engine().RemoveHook(m_splitStep);
    m_splitStep = 0;
    if (g_instance.get() == this) g_instance.reset();
}

void InputManager::SplitTouches()
{
    m_touches.clear();
    const auto& touches = engine::input::Input::touches();
    // Fingers that are gone no longer belong to the UI.
    std::erase_if(m_uiFingers, [&](int finger) {
        return std::none_of(touches.begin(), touches.end(), [finger](const Touch& t) { return t.fingerId == finger; });
    });
    for (const Touch& t : touches) {
        auto ui = std::find(m_uiFingers.begin(), m_uiFingers.end(), t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // A new touch may reuse the id of one the UI held; the old claim goes before the
            // position is tested afresh.
            if (ui != m_uiFingers.end()) m_uiFingers.erase(ui);
            if (engine::ui::UiSystem::Get().events().IsPointerOverUI(t.position)) {
                m_uiFingers.push_back(t.fingerId);
                continue;
            }
        } else if (ui != m_uiFingers.end()) {
            // The ending touch is still withheld, so gameplay gets no touchUp for a press it never
            // saw.
            if (t.phase == TouchPhase::Ended) m_uiFingers.erase(ui);
            continue;
        }
        m_touches.push_back(t);
    }
}

bool InputManager::touchDown()
{
    const Touch* t = TouchAt(0);
    return t && t->phase == TouchPhase::Began;
}

bool InputManager::isTouching() { return Touching(TouchAt(0)); }

bool InputManager::touchUp()
{
    const Touch* t = TouchAt(0);
    return t && t->phase == TouchPhase::Ended;
}

glm::vec3 InputManager::touchPosition()
{
    const Touch* t = TouchAt(0);
    return t ? glm::vec3(t->position, 0.f) : glm::vec3(0.f);
}

int InputManager::touchId()
{
    const Touch* t = TouchAt(0);
    return t ? t->fingerId : -1;
}

bool InputManager::twoTouchDown()
{
    const Touch* second = TouchAt(1);
    return second && isTouching() && second->phase == TouchPhase::Began;
}

bool InputManager::istwoTouching()
{
    const Touch* second = TouchAt(1);
    if (!second) return false;
    return (isTouching() && second->phase == TouchPhase::Moved) || second->phase == TouchPhase::Stationary;
}

bool InputManager::twoTouchUp()
{
    const Touch* second = TouchAt(1);
    if (!second) return false;
    return (isTouching() && second->phase == TouchPhase::Ended) || touchUp();
}

std::pair<glm::vec2, glm::vec2> InputManager::twoTouchPosition()
{
    const Touch* first = TouchAt(0);
    const Touch* second = TouchAt(1);
    return {first ? first->position : glm::vec2(0.f), second ? second->position : glm::vec2(0.f)};
}

glm::vec2 InputManager::moveDelta()
{
    const InputManager* m = singleton();
    if (!m || !m->m_slideArea) return glm::vec2(0.f);
    return m->m_slideArea->delta * m->m_sensitivity;
}

} // namespace Nimbo::InputControllers
