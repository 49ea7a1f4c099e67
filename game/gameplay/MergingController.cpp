/*
 * Turns one finger into a drag: Update calls Grab while nothing is held, Carry while something is,
 * and Release once the touch ends. Release lets Drop choose between a merge and a move, and sends
 * the object back if Drop refuses. The tile is found by a ray through the last touch position, not
 * from where the floating object hangs.
 */
#include "game/gameplay/MergingController.h"

#include "engine/core/Node.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/sdk/Haptics.h"
#include "game/session/GameFlow.h"
#include "game/gameplay/InputManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"

namespace Nimbo {

using InputControllers::InputManager;
using namespace engine::physics;

namespace {
MergeTile* TileOf(const RaycastHit& hit)
{
    return hit.node() ? hit.node()->GetComponentInParent<MergeTile>() : nullptr;
}
} // namespace

MergeTile* MergingController::TileUnder(glm::vec2 screenPosition) const
{
    const engine::gfx::Camera* cam = engine::gfx::Camera::main();
    if (!cam) return nullptr;
    const engine::gfx::Ray ray = cam->ScreenPointToRay(screenPosition);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, raycastPossibleLayers)) return nullptr;
    return TileOf(hit);
}

void MergingController::Update()
{
    const bool touched = InputManager::touchDown() || InputManager::isTouching();
    if (touched) {
        m_lastTouchPosition = glm::vec2(InputManager::touchPosition());
        // With nothing held this runs on every touched frame, so a finger that lands beside the
        // grid can still pick up an object by sliding onto it.
        if (!m_movingObject.get()) Grab(m_lastTouchPosition);
        else Carry(m_lastTouchPosition);
        return;
    }
    if (m_movingObject.get()) Release();
}

void MergingController::Grab(glm::vec2 screenPosition)
{
    MergeTile* tile = TileUnder(screenPosition);
    if (!tile) return;
    m_movingObject.reset(tile->currentObject);
    // Sent for an empty tile too, so listeners must accept null.
    onMergeObjectGrabbed.Invoke(tile->currentObject);
    if (tile->currentObject) engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::Selection);
}

void MergingController::Carry(glm::vec2 screenPosition)
{
    const engine::gfx::Camera* cam = engine::gfx::Camera::main();
    if (!cam) return;
    engine::Node* object = m_movingObject.get()->node();
    // Reusing the object's own depth keeps it under the finger as the screen point goes back to
    // the world.
    const float depth = cam->WorldToScreenPoint(object->position()).z;
    const glm::vec3 p = cam->ScreenToWorldPoint(glm::vec3(screenPosition, depth));
    const glm::vec3& off = m_grabbedObjectOffsetWhenMoving;
    // Height comes from this node, not the finger: with the default offset the object floats 2
    // above it and 0.5 further along z.
    object->SetPosition(glm::vec3(p.x + off.x, node()->position().y + off.y, p.z + off.z));
    RaycastHit hit;
    m_currentHoveringTile.reset(
        Physics::Raycast(object->position(), glm::vec3(0.f, -1.f, 0.f), hit, 5.f, raycastPossibleLayers) ? TileOf(hit)
                                                                                                           : nullptr);
}

void MergingController::Release()
{
    onMergeObjectReleased.Invoke(m_movingObject.get());
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::Selection);
    if (!Drop())
        if (MergeObject* o = m_movingObject.get()) o->ReturnToSpawnPos();
    m_movingObject.reset();
    m_currentHoveringTile.reset();
    // Saved last, so the grid is stored as the drop left it.
    if (m_mergeArea) m_mergeArea->SaveMergeObjects();
}

bool MergingController::Drop()
{
    MergeObject* moving = m_movingObject.get();
    if (!moving) return false;
    MergeTile* target = TileUnder(m_lastTouchPosition);
    MergeTile* source = moving->parentTile;
    // Dropping an object on its own tile counts as no drop, so it goes back.
    if (!target || target->currentObject == moving || !source) return false;
    // Merge refuses unequal levels, and so an empty target when moving to empty tiles is off.
    if (target->currentObject || !m_canSwapObjectOnEmptyTiles) return target->Merge(source);
    const GameFlow* gm = GameFlow::Current();
    const Level* level = gm ? gm->level() : nullptr;
    // Blocks only moves to empty tiles; merges have already returned above. Without a level the
    // move is allowed.
    if (level && !level->canInteractWithMap) return false;
    target->SwapCurrentObjectWithOtherTile(source);
    return true;
}

} // namespace Nimbo
