#pragma once
// Authoring tool for planet templates: carves a spherical hole into a layer
// of fragments. Nothing in the running game uses it.

#include "engine/core/Component.h"

namespace Nimbo {

class PlanetLayerMaker final : public engine::Component {
public:
    engine::Node* m_fragmentParent = nullptr;
    float m_extruderRadius = 1.f;

    // Destroys every direct child of m_fragmentParent whose convex hull reaches
    // into the sphere of m_extruderRadius around this node.
    void ExtrudeLayer();
};

} // namespace Nimbo
