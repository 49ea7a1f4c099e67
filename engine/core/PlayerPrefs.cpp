/*
 * Keeps the preferences in memory and moves them to and from the file as a whole. Every read or
 * change goes through Current(), which loads on first use and again when the data directory
 * differs from the loaded one, so changes not saved before such a switch are dropped. Save()
 * writes at once and reports the result, while SaveInBackground() hands the text to the shared
 * writer. Both record the text they wrote, and the background path uses that record to skip
 * repeats.
 */
#include "engine/core/PlayerPrefs.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ContextState.h"
#include "engine/core/Log.h"
#include "engine/core/AsyncFileWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"
#include "engine/core/PrefsFile.h"
#include "engine/core/WriteFailures.h"

namespace engine::PlayerPrefs {
namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
constexpr std::size_t kReasonsLogged = 3;

using Value = PrefsFile::Value;

struct Store {
    // The directory the values were loaded for; empty until the first load.
    std::optional<std::filesystem::path> dir;
    PrefsFile::Values values;
};

// What the last write of the file held, once it landed or while it is on its
// way: the same text again is not written (the save asks every few seconds).
struct Written {
    std::filesystem::path file;
    std::string text;
    bool operator==(const Written&) const = default;
};

struct State {
    Store store;
    // Empty after a load or a failed background write, so the next background save writes whatever
    // the text is.
    std::optional<Written> written;
};
State& S() { return ContextState::State<State>(); }

// Keeps the damaged file beside the good one (the newest three copies), so the
// player's file is never just replaced. A file that was read is copied: it stays
// in place until the next save rewrites it from what could be kept.
std::string KeepDamagedCopy(const std::filesystem::path& file, const FileReadResult& read)
{
    const auto aside = read.status == FileReadStatus::Ok ? CopyAside(file, read.bytes, Clock::UtcNow())
                                                         : MoveAside(file, Clock::UtcNow());
    return aside ? aside->filename().string() : std::string();
}

std::string Reasons(const std::vector<std::string>& reasons)
{
    std::string text;
    // Five reasons give the first three joined by "; " and then "; ..."; exactly three get no
    // ellipsis.
    for (std::size_t i = 0; i < reasons.size() && i < kReasonsLogged; ++i) text += (i ? "; " : "") + reasons[i];
    if (reasons.size() > kReasonsLogged) text += "; ...";
    return text;
}

void Load(const std::filesystem::path& dir)
{
    S().written.reset();
    // Set before the file is read, so a missing or damaged file is not read and logged again on
    // each access.
    S().store.dir = dir;
    S().store.values.clear();
    const std::filesystem::path file = dir / kFileName;
    const FileReadResult read = ReadFileBounded(file, kMaxFileBytes);
    // No file is a normal start: the store stays empty and nothing is logged.
    if (read.status == FileReadStatus::Missing) return;
    PrefsFile::ReadResult parsed;
    if (read.status == FileReadStatus::Ok) {
        parsed = PrefsFile::Read(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        if (parsed.unreadable.empty() && parsed.skipped.empty()) {
            S().store.values = std::move(parsed.values);
            return;
        }
    }
    // Reached when the file could not be read or parsed whole, or when even one entry was refused.
    const std::string aside = KeepDamagedCopy(file, read);
    const std::string kept = aside.empty() ? "no copy could be kept" : "a copy is kept as " + aside;
    // Counted before the move empties the map; the reasons in parsed are not moved and stay usable
    // below.
    const std::size_t count = parsed.values.size();
    S().store.values = std::move(parsed.values);
    if (read.status != FileReadStatus::Ok || !parsed.unreadable.empty()) {
        const std::string why = read.status != FileReadStatus::Ok ? read.error : parsed.unreadable;
        Log::Error("Preferences file " + file.string() + " is unreadable (" + why + "); " +
            (count ? "keeping the " + std::to_string(count) + " preferences read before the fault" : "starting with no preferences") +
            "; " + kept);
        return;
    }
    Log::Error("Preferences file " + file.string() + ": skipped " + std::to_string(parsed.skipped.size()) +
        " damaged entr" + (parsed.skipped.size() == 1 ? "y" : "ies") + " (" + Reasons(parsed.skipped) + "), kept the other " +
        std::to_string(count) + "; " + kept);
}

Store& Current()
{
    const std::filesystem::path dir = Paths::DataDir();
    if (!S().store.dir || *S().store.dir != dir) Load(dir);
    return S().store;
}

// Null means the key is absent or holds another type. The pointer leads into the store and is good
// only until that key is set or erased or the store reloads, so the getters copy the value at
// once.
template <class T>
const T* Get(std::string_view key)
{
    auto& values = Current().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value)
{
    // The map compares string views directly, so a key string is built only for a new entry.
    auto& values = Current().values;
    auto it = values.find(key);
    if (it == values.end()) values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

} // namespace

bool HasKey(std::string_view key)
{
    auto& values = Current().values;
    return values.find(key) != values.end();
}

int GetInt(std::string_view key, int defaultValue)
{
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue)
{
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue)
{
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void SetInt(std::string_view key, int value) { Set(key, value); }

void SetFloat(std::string_view key, float value)
{
    // JSON has no form for these values: they would be written as null and skipped as damaged on
    // the next load.
    if (!std::isfinite(value)) {
        Log::Warning("PlayerPrefs: a non-finite float cannot be stored under \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void DeleteKey(std::string_view key)
{
    auto& values = Current().values;
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

// Clears memory only; the file keeps its entries until the next save.
void DeleteAll() { Current().values.clear(); }

bool Save()
{
    const std::string text = PrefsFile::Write(Current().values);
    const std::filesystem::path file = FilePath();
    // A background write still pending would land after this one.
    AsyncFileWriter::Shared().Flush();
    std::string error;
    if (!WriteFileAtomically(file, text, &error)) {
        WriteFailures::Failed(file, "Preferences file could not be saved: " + error);
        return false;
    }
    WriteFailures::Succeeded(file);
    // Recorded only after success, so a background save of the same text is then skipped.
    S().written = Written{file, text};
    return true;
}

void SaveInBackground()
{
    Written next{FilePath(), PrefsFile::Write(Current().values)};
    // File and text must both match: the same text bound for another directory is still written.
    if (S().written == next) return;
    // Recorded before the write is submitted, so a repeated call while it is pending submits
    // nothing.
    S().written = next;
    AsyncFileWriter::Shared().Submit(next.file, std::vector<std::uint8_t>(next.text.begin(), next.text.end()),
        [next](bool ok, const std::string& error) {
            if (ok) {
                WriteFailures::Succeeded(next.file);
                return;
            }
            WriteFailures::Failed(next.file, "Preferences file could not be saved: " + error);
            // Forgetting the text lets the next call try it again. If a newer text was submitted
            // meanwhile, the record is about that one and must stay.
            if (S().written == next) S().written.reset();
        });
}

std::filesystem::path FilePath() { return Paths::DataDir() / kFileName; }

} // namespace engine::PlayerPrefs
