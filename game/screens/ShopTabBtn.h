#pragma once
// ShopTabBtn: the shop's tab of one content type (its icon is the type's
// tab icon); clicks report the type index, -1 for a tab without content.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Nimbo::UI {
class SkinnedPushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class ShopTabBtn : public engine::Component {
public:
    Nimbo::UI::SkinnedPushButton* m_pushBtn = nullptr;
    int m_typeIndex = -1;
    engine::Event<int> onClick;

    void Awake() override;
    void Init(int typeIndex);
    bool IsInteractable() const;
    void IsInteractable(bool value);

private:
    engine::Subscription m_click;
};

} // namespace Nimbo::Scene::MainScene::UI
