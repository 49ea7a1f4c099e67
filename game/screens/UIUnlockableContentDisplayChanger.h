#pragma once
// UIUnlockableContentDisplayChanger: shows the equipped item of one content
// type (icons, outlines, names) wherever the UI needs it, and follows equips.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/config/ContentEnums.h"

namespace engine::ui {
class Image;
class Text;
}

namespace Nimbo {
class UnlockableContent;
}

namespace Nimbo::UI {

class UIUnlockableContentDisplayChanger : public engine::Component {
public:
    UnlockableContentType m_contentType = UnlockableContentType::CHARACTER_SKIN;
    std::vector<engine::ui::Image*> m_iconArray;
    std::vector<engine::ui::Image*> m_iconOutlineArray;
    std::vector<engine::ui::Text*> m_nameArray;

    void Awake() override;
    void OnEnable() override;
    void ChangeDisplay();

    const UnlockableContent* content() const { return m_content; }

private:
    const UnlockableContent* m_content = nullptr;
    engine::Subscription m_equip;
};

} // namespace Nimbo::UI
