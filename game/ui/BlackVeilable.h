#pragma once
// Parts of a button skin that change their own look while the button is
// veiled (not interactable).

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace Nimbo::UI {

class CurrencyDisplay;

class BlackVeilableComponent : public engine::Component {
public:
    virtual void SetBlackVeilMode(bool) {}
};

class BlackVeilableCurrencyDisplay : public BlackVeilableComponent {
public:
    CurrencyDisplay* m_currencyDisplay = nullptr;
    void SetBlackVeilMode(bool isBlackVeil) override;
};

class BlackVeilableCustomColor : public BlackVeilableComponent {
public:
    engine::ui::Image* m_image = nullptr;
    glm::vec4 m_activeColor{1.f};
    glm::vec4 m_bvColor{0.5f, 0.5f, 0.5f, 1.f};
    void SetBlackVeilMode(bool isBlackVeil) override;
};

// Flat-white images turn grey; others take the grey look of their parameters.
class BlackVeilableGreyScaleImage : public BlackVeilableComponent {
public:
    engine::ui::Image* m_image = nullptr;
    bool ImageIsFlatWhite = false;
    glm::vec4 m_greyColor{0.5f, 0.5f, 0.5f, 1.f};
    void SetBlackVeilMode(bool isBlackVeil) override;
};

} // namespace Nimbo::UI
