/*
 * Edits and filters the list of sound definitions, which are shared with whoever holds a pointer
 * to them.
 */
#include "game/sound/SoundLibrairyInfo.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Nimbo {

std::vector<std::shared_ptr<SoundInfo>> SoundLibrairyInfo::GetAllTrackSound(SoundManagerTracks track) const
{
    std::vector<std::shared_ptr<SoundInfo>> result;
    // Empty entries are skipped and library order is kept.
    for (const auto& sound : allSounds)
        if (sound && sound->track == track) result.push_back(sound);
    return result;
}

void SoundLibrairyInfo::AddNewSound(SoundManagerTracks track)
{
    auto sound = std::make_shared<SoundInfo>();
    sound->track = track;
    allSounds.push_back(std::move(sound));
}

void SoundLibrairyInfo::RemoveSound(const SoundInfo* sound)
{
    // Matches by address, not by name. A null argument matches the first empty entry. Other
    // holders keep the removed definition alive.
    auto it = std::find_if(allSounds.begin(), allSounds.end(), [sound](const auto& s) { return s.get() == sound; });
    if (it != allSounds.end()) allSounds.erase(it);
}

void SoundLibrairyInfo::RemoveElement()
{
    engine::Log::Info("Element Removed");
}

} // namespace Nimbo
