#pragma once
// Drag and drop on the merge grid through the main camera: grab the object
// of the tile under the finger, carry it, and on release merge it with the
// tile under the finger, move it there, or send it back.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace Nimbo {

class MergeArea;
class MergeObject;
class MergeTile;

class MergingController final : public engine::Component {
public:
    static inline engine::Event<MergeObject*> onMergeObjectGrabbed;
    static inline engine::Event<MergeObject*> onMergeObjectReleased;

    // Authored
    engine::physics::LayerMask raycastPossibleLayers;
    MergeArea* m_mergeArea = nullptr;
    glm::vec3 m_grabbedObjectOffsetWhenMoving{0.f, 2.f, 0.5f};
    bool m_canSwapObjectOnEmptyTiles = false;

    engine::Weak<MergeObject> m_movingObject;
    engine::Weak<MergeTile> m_currentHoveringTile;

    void Update() override;

private:
    MergeTile* TileUnder(glm::vec2 screenPosition) const;
    void Grab(glm::vec2 screenPosition);
    void Carry(glm::vec2 screenPosition);
    void Release();
    bool Drop();

    glm::vec2 m_lastTouchPosition{0.f};
};

} // namespace Nimbo
