#pragma once
// One tile of the merge grid: empty (level 0) or holding one object of a
// level. Spawning, merging, moving and freeing happen here; the tile's model
// is tinted with the colour of its level.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "game/tasks/TaskableAction.h"

#include <glm/vec4.hpp>

namespace engine::gfx {
class ParticleSystem;
}

namespace Nimbo {

class InstancedRenderer;
class MergeArea;
class MergeObject;

class MergeTile final : public engine::Component {
public:
    static inline Tasking::TaskableAction onMergeSuccess;
    static inline Tasking::TaskableAction onMergeFailed;

    // Authored
    engine::Node* m_objectTRS = nullptr;
    engine::gfx::ParticleSystem* m_objectSpawnParticles = nullptr;
    engine::Template m_tileModel;

    InstancedRenderer* instancedRenderer = nullptr;
    MergeArea* mergeArea = nullptr;
    MergeObject* currentObject = nullptr;
    int currentMergeLevel = 0;

    // forcedLevel -1 climbs one level; otherwise the object takes that level.
    void SpawnNewObject(int forcedLevel);
    void UpdateCurrentObject(bool needResetTile, int forcedLevel);
    bool Merge(MergeTile* tileToMergeWith);
    void SwapCurrentObjectWithOtherTile(MergeTile* tileToMergeWith);
    void ResetTile();
    void ResetTileColor();
    void ChangeTileColor(const glm::vec4& newColor);

    void ChangeHoverVisualColor(const glm::vec4&) {}
    void EnableVisual(bool) {}
    void HideVisual(MergeObject*) {}

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void PlaceObject(MergeObject* object);
    engine::Node* m_tileModelInstance = nullptr;
    engine::Subscription m_onReleased;
};

} // namespace Nimbo
