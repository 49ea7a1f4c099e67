#pragma once
// The colours of a button by role, with the preset used while the button is
// veiled (not interactable); a record of the asset registry.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace Nimbo {

class ButtonColorPreset {
public:
    enum class ImageType {
        MainColor, LightColor0, LightColor1, LightColor2, DarkColor0, DarkColor1, DarkColor2, DarkColor3,
        TitleColor, BtnOutlineColor, IconColor, IconOutlineColor, White, Black
    };

    std::string name;
    glm::vec4 mainColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 lightColor0{0.f, 0.f, 0.f, 1.f};
    glm::vec4 lightColor1{0.f, 0.f, 0.f, 1.f};
    glm::vec4 lightColor2{0.f, 0.f, 0.f, 1.f};
    glm::vec4 darkColor0{0.f, 0.f, 0.f, 1.f};
    glm::vec4 darkColor1{0.f, 0.f, 0.f, 1.f};
    glm::vec4 darkColor2{0.f, 0.f, 0.f, 1.f};
    glm::vec4 darkColor3{0.f, 0.f, 0.f, 1.f};
    glm::vec4 titleColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 btnOutlineColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 iconColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 iconOutlineColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 white{1.f, 1.f, 1.f, 1.f};
    glm::vec4 black{0.f, 0.f, 0.f, 1.f};
    std::shared_ptr<ButtonColorPreset> blackVeilColorPreset;

    // Veiled: the veil preset's colour for the role (white, with an error
    // logged, when there is no veil preset).
    glm::vec4 GetColor(ImageType _type, bool _isBlackVeil) const;
};

} // namespace Nimbo
