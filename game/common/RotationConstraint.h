#pragma once
// RotationConstraint: makes its node turn with one or more source nodes, each
// by its weight; the constraint's own weight blends from no rotation at rest
// to the sources' rotation. Applied after every Update, while active.

#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <vector>

namespace Nimbo {

class RotationConstraint : public engine::Component {
public:
    struct ConstraintSource {
        engine::Weak<engine::Node> sourceTransform;
        float weight = 1.f;
    };

    float weight = 1.f;
    bool constraintActive = false;

    int sourceCount() const { return static_cast<int>(m_sources.size()); }
    // An empty source for an index past the end.
    ConstraintSource GetSource(int index) const;
    // Grows the list when the index is past its end.
    void SetSource(int index, ConstraintSource source);

    void LateUpdate() override;

private:
    std::vector<ConstraintSource> m_sources;
};

} // namespace Nimbo
