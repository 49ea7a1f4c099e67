/*
 * Authoring actions on one sound definition: removal is left to the onRemove callback, and a
 * preview is played by the sound manager found in the scene.
 */
#include "game/sound/SoundInfo.h"

#include "game/sound/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Error.h"

namespace Nimbo {

void SoundInfo::Remove()
{
    if (onRemove) onRemove(*this);
}

void SoundInfo::Preview()
{
    engine::Engine* engine = engine::Engine::Instance();
    SoundManager* manager = engine ? engine->FindObjectOfType<SoundManager>(true) : nullptr;
    ENGINE_FAIL_IF(!manager, "Sound Manager not found in the scene");
    manager->PreviewSound(*this);
}

void SoundInfo::AddRandomClip()
{
    randomClips.push_back(RandomClip{});
}

void SoundInfo::RemoveRandomClip()
{
    // With the list emptied, SoundManager::GetRandomClip uses the main clip instead.
    if (!randomClips.empty()) randomClips.pop_back();
}

} // namespace Nimbo
