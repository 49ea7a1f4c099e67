#pragma once
// SoundLibrairyInfo: the authored list of every sound definition of the game.

#include "game/sound/SoundInfo.h"

#include <memory>
#include <vector>

namespace Nimbo {

class SoundLibrairyInfo {
public:
    std::vector<std::shared_ptr<SoundInfo>> allSounds;

    std::vector<std::shared_ptr<SoundInfo>> GetAllTrackSound(SoundManagerTracks track) const;
    void AddNewSound(SoundManagerTracks track);
    void RemoveSound(const SoundInfo* sound);
    void RemoveElement();
};

} // namespace Nimbo
