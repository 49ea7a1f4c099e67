#pragma once
// SoundKeys: the per-track catalogue of definitions, resolved by name against
// a snapshot of the library taken when the sound manager starts.

#include "game/sound/SoundLibrairyInfo.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Nimbo {

class SoundKeys {
public:
    class Master {};
    class Music {};
    class Sfx {};
    class UI {};

    // Snapshots the library's definitions; without a library nothing changes.
    static void FindAllKeys(const SoundLibrairyInfo* library);
    // The first definition of the snapshot with that name; else a warning and null.
    static std::shared_ptr<SoundInfo> Find(std::string_view name);

private:
    static inline std::vector<std::shared_ptr<SoundInfo>> s_allSounds;
};

} // namespace Nimbo
