#pragma once
// AudioListenerSetter: once the configuration is ready, makes the listener's
// node turn with the game manager's node.

#include "game/common/RotationConstraint.h"

namespace Nimbo {

class AudioListenerSetter : public engine::Component {
public:
    RotationConstraint* m_constraint = nullptr; // authored, on the listener's node

    void Awake() override;
    void Start() override;

private:
    void SetUp();
};

} // namespace Nimbo
