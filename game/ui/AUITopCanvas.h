#pragma once
// AUITopCanvas: an overlay that stays above the panels (the currency bar,
// the options strip). The manager shows and hides it by its class.

#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace Nimbo::UI {

class AUIManager;

class AUITopCanvas : public engine::Component {
public:
    virtual bool Visible() const { return m_visible; }
    virtual void Visible(bool value) { m_visible = value; }
    virtual std::type_index GetType() const { return typeid(*this); }

    void SetUIManager(AUIManager* manager) { m_uiManager = manager; }
    AUIManager* UIManager() const { return m_uiManager; }

protected:
    bool m_visible = false;

private:
    AUIManager* m_uiManager = nullptr;
};

// Moves a rectangle toward one of its authored anchored positions, damped,
// in real time.
class RectPositionLerp : public engine::Component {
public:
    engine::ui::RectTransform* m_rectTfm = nullptr;
    std::vector<glm::vec2> m_positions;
    float m_damping = 10.f;

    void MoveTo(int index, bool instant);
    int targetIndex() const { return m_target; }
    void Update() override;

private:
    int m_target = -1;
};

} // namespace Nimbo::UI

namespace Nimbo {

class OptionsTopCanvas : public UI::AUITopCanvas {
public:
    UI::RectPositionLerp* m_posLerp = nullptr;
    using UI::AUITopCanvas::Visible;
    void Visible(bool value) override;
};

} // namespace Nimbo
