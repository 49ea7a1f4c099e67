#pragma once
// RatingPrompt: when to ask for a rating. Every won level counts as one
// custom event of the rating dialog; once the next level has loaded the
// services root is asked to show the dialog, which does so only past its
// thresholds. A player who has rated is not asked again. The dialog's face
// is the rating popup.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Nimbo::Scene::MainScene::UI {

class RatingPrompt : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_askAfterLoad = false;
    engine::Subscription m_levelEnd;
    engine::Subscription m_levelLoaded;
    engine::Subscription m_show;
};

} // namespace Nimbo::Scene::MainScene::UI
