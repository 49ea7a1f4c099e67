/*
 * Takes a tile from empty at level 0, through holding an object that climbs by merging, back to
 * empty. MergingController calls Merge or SwapCurrentObjectWithOtherTile on the receiving tile and
 * passes the giving one. Merge empties the giver through ResetTile and climbs through
 * SpawnNewObject, and both report the new occupancy to the MergeArea. Level, object and tint
 * describe the same state, so a change to one has to keep the others in step.
 */
#include "game/gameplay/MergeTile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/sdk/Haptics.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergingController.h"
#include "game/render/InstancedRenderer.h"

namespace Nimbo {

namespace {
// Takes the pointer by reference so the tile's own field is cleared along with the node.
void DestroyObject(MergeObject*& object)
{
    if (object) engine::Destroy(object->node());
    object = nullptr;
}
} // namespace

void MergeTile::Awake()
{
    if (!m_tileModelInstance) ResetTileColor();
}

void MergeTile::OnEnable()
{
    m_onReleased = MergingController::onMergeObjectReleased.Subscribe([this](MergeObject* o) { HideVisual(o); });
}

void MergeTile::OnDisable() { m_onReleased.Unsubscribe(); }

void MergeTile::Start()
{
    // The running game's area wins; the parent lookup covers a tile with no GameFlow, or a
    // GameFlow with no area.
    if (const GameFlow* gm = GameFlow::Current(); gm && gm->mergeArea) mergeArea = gm->mergeArea;
    if (!mergeArea) mergeArea = GetComponentInParent<MergeArea>();
}

void MergeTile::SpawnNewObject(int forcedLevel)
{
    const auto& assets = Session::assets();
    const int count = static_cast<int>(assets.mergeObjects.size());
    // On a level 3 tile, -1 asks for level 4, which is mergeObjects[3]; on an empty tile it asks
    // for level 1.
    const int level = forcedLevel == -1 ? currentMergeLevel + 1 : forcedLevel;
    // Checked before anything is destroyed, so a refused level leaves the tile as it was.
    if (level < 1 || level > count) {
        engine::Log::Warning("MergeTile: no merge object of level " + std::to_string(level));
        return;
    }
    DestroyObject(currentObject);
    currentMergeLevel = level;
    if (static_cast<size_t>(level) <= assets.tileColors.size())
        ChangeTileColor(assets.tileColors[static_cast<size_t>(level - 1)]);
    engine::Node* n = engine::Instantiate(assets.mergeObjects[static_cast<size_t>(level - 1)], node());
    currentObject = n ? n->GetComponent<MergeObject>() : nullptr;
    if (n) n->SetPosition(m_objectTRS ? m_objectTRS->position() : node()->position());
    PlaceObject(currentObject);
    if (m_objectSpawnParticles) m_objectSpawnParticles->Play();
    if (mergeArea) mergeArea->UpdateTileAvailbilty(this, true);
}

void MergeTile::PlaceObject(MergeObject* object)
{
    if (object) object->parentTile = this;
}

void MergeTile::UpdateCurrentObject(bool needResetTile, int forcedLevel)
{
    if (needResetTile) {
        ResetTile();
        return;
    }
    if (currentMergeLevel < MergeArea::MaxLevel()) SpawnNewObject(forcedLevel);
}

bool MergeTile::Merge(MergeTile* tileToMergeWith)
{
    // Two level 3 tiles end as one empty tile and this one at level 4. An empty tile has level 0,
    // so an object dropped on it fails here.
    if (!tileToMergeWith || tileToMergeWith->currentMergeLevel != currentMergeLevel ||
        currentMergeLevel >= MergeArea::MaxLevel()) {
        onMergeFailed.Invoke();
        return false;
    }
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::SoftImpact);
    tileToMergeWith->ResetTile();
    UpdateCurrentObject(false, -1);
    onMergeSuccess.Invoke();
    return true;
}

void MergeTile::SwapCurrentObjectWithOtherTile(MergeTile* tileToMergeWith)
{
    if (!tileToMergeWith || tileToMergeWith == this) return;
    // A one-way move: this tile's fields are simply overwritten, so it must hold no object, which
    // Drop checks before calling.
    currentMergeLevel = tileToMergeWith->currentMergeLevel;
    currentObject = tileToMergeWith->currentObject;
    if (currentObject) {
        engine::Node* n = currentObject->node();
        n->SetParent(node());
        n->SetPosition(m_objectTRS ? m_objectTRS->position() : node()->position());
        // Centres the object on the tile but keeps the height it just took from the anchor.
        n->SetLocalPosition(glm::vec3(0.f, n->localPosition().y, 0.f));
        PlaceObject(currentObject);
        currentObject->UpdateSpawnPos();
    }
    const auto& colors = Session::assets().tileColors;
    if (currentMergeLevel >= 1 && static_cast<size_t>(currentMergeLevel) <= colors.size())
        ChangeTileColor(colors[static_cast<size_t>(currentMergeLevel - 1)]);
    // Cleared first, or ResetTile would destroy the object that has just moved here.
    tileToMergeWith->currentObject = nullptr;
    tileToMergeWith->ResetTile();
    if (mergeArea) mergeArea->UpdateTileAvailbilty(this, true);
}

void MergeTile::ResetTile()
{
    ResetTileColor();
    DestroyObject(currentObject);
    currentMergeLevel = 0;
    // Freed in any game state: a merge after the level ended must not lose the tile.
    if (mergeArea) mergeArea->UpdateTileAvailbilty(this, false);
}

void MergeTile::ResetTileColor()
{
    if (m_tileModelInstance) engine::Destroy(m_tileModelInstance);
    // The tint goes with the old model, and so does its renderer, which is why the renderer is
    // looked up again.
    m_tileModelInstance = engine::Instantiate(m_tileModel, node());
    instancedRenderer = m_tileModelInstance ? m_tileModelInstance->GetComponentInChildren<InstancedRenderer>() : nullptr;
}

void MergeTile::ChangeTileColor(const glm::vec4& newColor)
{
    if (instancedRenderer) instancedRenderer->SetColor("_Color", newColor);
}

} // namespace Nimbo
