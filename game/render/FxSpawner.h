#pragma once
// Effects by key: PlayEffect creates the effect listed under a key, lets it
// destroy itself once it has stopped, and plays it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Template.h"
#include "game/common/Singleton.h"

namespace Nimbo {

class FxSpawner final : public Singleton<FxSpawner> {
public:
    // Authored, in the same order.
    std::vector<std::string> keys;
    std::vector<engine::Template> effects;

    // Under transformSpawn, or under the spawner; nothing without an instance
    // or for a key that is not listed.
    static void PlayEffect(const std::string& key, const glm::vec3& position, engine::Node* transformSpawn = nullptr);
};

} // namespace Nimbo
