/*
 * Keeps the sound settings as one binary record per file name in a folder under the data
 * directory. Saving replaces the file atomically, and loading returns either complete settings or
 * nothing, so the caller can keep what it has. Deletion removes one file or the whole folder tree.
 */
#include "game/sound/SaveLoadAudioSettings.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"
#include "engine/core/WriteFailures.h"

#include <system_error>

namespace Nimbo {

namespace fs = std::filesystem;

fs::path SaveLoadAudioSettings::DetermineSavePath()
{
    return engine::Paths::DataDir() / "SavedData" / "SoundManager";
}

void SaveLoadAudioSettings::Save(const SoundManagerSettings& saveObject, std::string_view fileName)
{
    const fs::path path = DetermineSavePath() / fileName;
    const auto bytes = engine::nrbf::WriteClassRoot(saveObject.ToRecord());
    std::string error;
    // Both outcomes are recorded under the same path, so a later success is matched to an earlier
    // failure of that file.
    if (engine::WriteFileAtomically(path, bytes, &error))
        engine::WriteFailures::Succeeded(path);
    else
        engine::WriteFailures::Failed(path, "Sound settings not saved to " + path.string() + ": " + error);
}

std::optional<SoundManagerSettings> SaveLoadAudioSettings::Load(std::string_view fileName)
{
    const fs::path path = DetermineSavePath() / fileName;
    engine::FileReadResult file = engine::ReadFileBounded(path, kMaxFileBytes);
    // No file is the normal state before the first save, so it is neither logged nor moved aside.
    if (file.status == engine::FileReadStatus::Missing) return std::nullopt;
    // Starts with the read error; if the bytes were read, the record parser or FromRecord supplies
    // the reason instead, so the log names the step that failed.
    std::string error = file.error;
    if (file.status == engine::FileReadStatus::Ok) {
        auto record = engine::nrbf::ReadClassRoot(file.bytes);
        if (record) {
            if (auto settings = SoundManagerSettings::FromRecord(record.value(), error)) return settings;
        } else {
            error = record.error();
        }
    }
    // The next settings change rewrites the file: what could not be read is kept beside it.
    std::string moveError;
    const auto aside = engine::MoveAside(path, engine::Clock::UtcNow(), &moveError);
    engine::Log::Error("Sound settings file " + path.string() + " cannot be read (" + error +
        "); keeping the current settings; " +
        (aside ? "moved to " + aside->string() : "it could not be moved aside (" + moveError + ")"));
    return std::nullopt;
}

void SaveLoadAudioSettings::DeleteSave(std::string_view fileName)
{
    // With an error code, remove does not throw on a file system error, and a file that is already
    // gone counts as done.
    std::error_code ec;
    fs::remove(DetermineSavePath() / fileName, ec);
}

void SaveLoadAudioSettings::DeleteSaveFolder()
{
    const fs::path dir = DetermineSavePath();
    std::error_code ec;
    // symlink_status looks at the path itself, so if the folder is a link, its target is not
    // emptied.
    if (fs::is_directory(fs::symlink_status(dir, ec))) DeleteDirectory(dir);
}

void SaveLoadAudioSettings::DeleteDirectory(const fs::path& target_dir)
{
    std::error_code ec;
    std::vector<fs::path> files;
    std::vector<fs::path> directories;
    // Entries are gathered first and deleted afterwards, so the folder does not change while it is
    // being iterated.
    for (const fs::directory_entry& entry : fs::directory_iterator(target_dir, ec)) {
        // A link is removed as a link: nothing outside the folder is followed.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) directories.push_back(entry.path());
        else files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
        // Setting permissions follows links, so only a regular file gets them; otherwise a link's
        // target outside the folder would be changed.
        if (fs::is_regular_file(fs::symlink_status(file, ec)))
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        fs::remove(file, ec);
    }
    // Subfolders go first because remove deletes a directory only when it is empty.
    for (const fs::path& dir : directories) DeleteDirectory(dir);
    fs::remove(target_dir, ec);
}

} // namespace Nimbo
