#pragma once
// The launch cover: hides the first frames until the first level is loaded
// and the save data is ready, then hands over to the fade manager's cover.
// It is also what lets the game be seen: until it hands over, frames are
// neither drawn nor shown (the window stays hidden).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Image;
}

namespace Nimbo {

class LaunchGameFade : public engine::Component {
public:
    engine::ui::Image* m_img = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    engine::Subscription m_levelLoaded;
};

} // namespace Nimbo
