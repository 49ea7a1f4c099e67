#pragma once
// SaveLoadAudioSettings: the small file store of the sound settings record,
// under <data dir>/SavedData/SoundManager/. Writes are atomic; a file that
// cannot be read is reported once, moved aside as "<name>.damaged-<UTC>" (the
// last three kept) and loads as nothing.

#include "game/sound/SoundManagerSettings.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace Nimbo {

class SaveLoadAudioSettings {
public:
    // Settings files are a few hundred bytes; anything far larger is damage.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    static std::filesystem::path DetermineSavePath();
    static void Save(const SoundManagerSettings& saveObject, std::string_view fileName);
    static std::optional<SoundManagerSettings> Load(std::string_view fileName);
    static void DeleteSave(std::string_view fileName);
    static void DeleteSaveFolder();
    static void DeleteDirectory(const std::filesystem::path& target_dir);
};

} // namespace Nimbo
