/*
 * Keeps the position where a merge object rests, so that a drag that ends without a merge or a
 * move can put it back, while the tile refreshes that position after moving the object.
 */
#include "game/gameplay/MergeObject.h"

#include "engine/core/Node.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenHandle.h"

namespace Nimbo {

void MergeObject::Start()
{
    spawnPos = node()->position();
    spawnRotation = node()->rotation();
    engine::tween::PunchScale(*node(), glm::vec3(0.2f), 0.33f, 10, 1.f).SetEase(engine::tween::Ease::Linear);
    for (auto* ps : m_onBoardParticles)
        if (ps) ps->Play();
}

// The punch from Start may still be running when the node goes.
void MergeObject::OnDestroy() { engine::tween::KillTweens(*node()); }

void MergeObject::ReturnToSpawnPos() { node()->SetPosition(spawnPos); }

void MergeObject::UpdateSpawnPos() { spawnPos = node()->position(); }

} // namespace Nimbo
