#pragma once
// The tutorial's pointing hand. With a target UI element it sits on that
// element after every frame, so it follows a moving or re-laid-out button.

#include "engine/core/Core.h"

namespace Nimbo::Tasking {

class HandHotSpot : public engine::Component {
public:
    engine::Weak<engine::Node> target;

    void LateUpdate() override;
};

} // namespace Nimbo::Tasking
