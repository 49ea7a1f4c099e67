/*
 * Finds a key's position in one list and spawns the template at the same position in the other.
 * With duplicate keys the first is used.
 */
#include "game/render/FxSpawner.h"

#include <algorithm>

#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/gfx/ParticleSystem.h"

namespace Nimbo {

void FxSpawner::PlayEffect(const std::string& key, const glm::vec3& position, engine::Node* transformSpawn)
{
    FxSpawner* spawner = Instance();
    if (!spawner) return;
    const auto it = std::find(spawner->keys.begin(), spawner->keys.end(), key);
    if (it == spawner->keys.end()) return;
    const auto index = static_cast<size_t>(it - spawner->keys.begin());
    // The lists are filled separately, so a key may have no effect beside it.
    if (index >= spawner->effects.size()) return;
    engine::Node* fx = engine::Spawn(spawner->effects[index], transformSpawn ? transformSpawn : spawner->node());
    if (!fx) return;
    fx->SetPosition(position);
    if (auto* ps = fx->GetComponent<engine::gfx::ParticleSystem>()) {
        // Set before playing, so that even a very short effect cleans up.
        ps->main.stopAction = engine::gfx::StopAction::Destroy;
        ps->Play(true);
    }
}

} // namespace Nimbo
