#pragma once
// Stretches its node between two others: at their midpoint, up axis from one
// to the other, as long as half the distance between them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Nimbo {

class CylinderLink final : public engine::Component {
public:
    engine::Weak<engine::Node> m_tfmFrom;
    engine::Weak<engine::Node> m_tfmTo;
    float m_scaleRatio = 1.f;

    void Update() override;
};

} // namespace Nimbo
