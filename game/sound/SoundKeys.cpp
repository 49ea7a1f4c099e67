/*
 * Looks sounds up by name in a copied list.
 */
#include "game/sound/SoundKeys.h"

#include "engine/core/Log.h"

#include <string>

namespace Nimbo {

void SoundKeys::FindAllKeys(const SoundLibrairyInfo* library)
{
    // Copies the pointers, not the definitions: later edits to a sound show here, later additions
    // to the library don't.
    if (library) s_allSounds = library->allSounds;
}

std::shared_ptr<SoundInfo> SoundKeys::Find(std::string_view name)
{
    for (const auto& sound : s_allSounds)
        if (sound && sound->name == name) return sound;
    engine::Log::Warning("Key " + std::string(name) + " has not been found in selected sound library");
    return nullptr;
}

} // namespace Nimbo
