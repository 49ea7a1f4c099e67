#pragma once
// Paints a UI graphic from one role of a button colour preset, using the
// preset's veiled variant while veiled; a manager drives the changers of its
// subtree (not those under a nested manager).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/config/ButtonColorPreset.h"

namespace engine::ui {
class Graphic;
}

namespace Nimbo::UI {

class GraphicColorChanger : public engine::Component {
public:
    bool m_isBlackVeil = false;
    bool m_hiddenInBlackVeil = false;
    bool m_preserveAlpha = false;
    engine::ui::Graphic* m_img = nullptr;
    std::shared_ptr<ButtonColorPreset> m_colorPreset;
    ButtonColorPreset::ImageType m_imageType = ButtonColorPreset::ImageType::MainColor;

    bool IsBlackVeil() const { return m_isBlackVeil; }
    void UpdateColors(std::shared_ptr<ButtonColorPreset> _preset, bool _isBlackVeil);
    void UpdateColors(std::shared_ptr<ButtonColorPreset> _preset);
    void UpdateColors();

    void Awake() override;
};

class GraphicColorChangerManager : public engine::Component {
public:
    std::shared_ptr<ButtonColorPreset> colorPreset;
    std::vector<GraphicColorChanger*> list;
    std::vector<GraphicColorChanger*> array;

    void UpdateColors();
    void UpdateColors(bool _isInteractable);
    bool IsCurrentlyBlackVeil() const;

private:
    void Collect();
    void Apply(const bool* interactable);
};

} // namespace Nimbo::UI
