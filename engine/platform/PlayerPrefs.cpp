/*
 * Keeps typed preferences in one in-memory store and writes them to disk only when Save is called.
 * The getters, setters and Save reach the store through Current, which reloads it whenever
 * Paths::DataDir differs from the directory last loaded. The first use therefore loads the file,
 * and a changed directory drops values not yet saved. A file is taken whole or not at all. The
 * store has no lock, so callers must not use it from several threads at once.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/serialization/Json.h"

namespace engine::PlayerPrefs {
namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

using Value = std::variant<int, float, std::string>;

// dir is the directory the values belong to, empty until the first Load. One map holds all three
// types, so a key has a single type at a time; std::less<> lets a string_view look up a key
// without building a string.
struct Store {
    std::optional<std::filesystem::path> dir;
    std::map<std::string, Value, std::less<>> values;
};

Store g_store;

// Fills values from the file's three sections; false with the reason otherwise.
bool Parse(const nlohmann::json& doc, std::map<std::string, Value, std::less<>>& values, std::string& error)
{
    if (!doc.is_object()) {
        error = "the root is not an object";
        return false;
    }
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        return &*it;
    };
    for (const char* name : {"ints", "floats", "strings"}) {
        const nlohmann::json* s = section(name);
        if (s && !s->is_object()) {
            error = std::string("\"") + name + "\" is not an object";
            return false;
        }
    }
    // The sections share one map, so a key found in both "ints" and "floats" fails the whole parse
    // instead of one value silently winning.
    auto once = [&](const std::string& key, Value v) {
        if (!values.emplace(key, std::move(v)).second) {
            error = "key \"" + key.substr(0, 64) + "\" appears in two sections";
            return false;
        }
        return true;
    };
    if (const auto* ints = section("ints")) {
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            const auto& v = it.value();
            // Values above the signed 64-bit range wrap when read as int64: 18446744073709551615
            // reads as -1 and passes the lower bound. The upper bound is therefore checked on the
            // unsigned value, which rejects it.
            const bool isInt = v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                (v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                        : v.get<std::int64_t>() <= std::numeric_limits<int>::max());
            if (!isInt) {
                error = "int \"" + it.key().substr(0, 64) + "\" is not a 32-bit integer";
                return false;
            }
            if (!once(it.key(), static_cast<int>(v.get<std::int64_t>()))) return false;
        }
    }
    if (const auto* floats = section("floats")) {
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            const auto& v = it.value();
            // NaN sends a non-number down the same error path as a bad value. The range is tested
            // as a double before narrowing: 1e39 is finite here but beyond float's maximum of
            // about 3.4e38. A whole number such as 3 is accepted.
            const double d = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                error = "float \"" + it.key().substr(0, 64) + "\" is not a finite single-precision number";
                return false;
            }
            if (!once(it.key(), static_cast<float>(d))) return false;
        }
    }
    if (const auto* strings = section("strings")) {
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (!it.value().is_string()) {
                error = "string \"" + it.key().substr(0, 64) + "\" is not a string";
                return false;
            }
            if (!once(it.key(), it.value().get<std::string>())) return false;
        }
    }
    return true;
}

void Load(const std::filesystem::path& dir)
{
    // Set before the file is read, so a missing or unreadable file is tried once and not again on
    // every later access.
    g_store.dir = dir;
    g_store.values.clear();
    const std::filesystem::path file = dir / kFileName;
    FileReadResult read = ReadFileBounded(file, kMaxFileBytes);
    if (read.status == FileReadStatus::Missing) return;
    std::string error = read.error;
    if (read.status == FileReadStatus::Ok) {
        const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
        // Parse fills a local map, because it can fail after adding some entries; the store
        // receives them only when the whole file is good.
        std::map<std::string, Value, std::less<>> values;
        if (auto doc = ParseJsonStrict(text, error); doc && Parse(*doc, values, error)) {
            g_store.values = std::move(values);
            return;
        }
    }
    Log::Error("Preferences file " + file.string() + " is unreadable (" + error + "); starting with no preferences");
}

Store& Current()
{
    const std::filesystem::path dir = Paths::DataDir();
    if (!g_store.dir || *g_store.dir != dir) Load(dir);
    return g_store;
}

template <class T>
const T* Get(std::string_view key)
{
    auto& values = Current().values;
    auto it = values.find(key);
    // A key stored under another type also gives null, so GetInt on a float returns the caller's
    // default without converting.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value)
{
    auto& values = Current().values;
    auto it = values.find(key);
    // Overwriting may change the type: SetString on a key that held an int leaves only the string.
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
    // JSON has no NaN or infinity; one would be saved as null, and Parse would then refuse the
    // entire file. The key's earlier value stays.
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

void DeleteAll() { Current().values.clear(); }

bool Save()
{
    Store& store = Current();
    // Created as objects because a default json is null: an empty section must be written as {}
    // for Parse to accept it.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) floats[key] = *f;
        else strings[key] = std::get<std::string>(value);
    }
    const nlohmann::json doc = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
    std::string error;
    // Keys and values come from the game; replace anything that is not UTF-8.
    const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // On failure the values stay in memory, so Save can be called again.
    if (!WriteFileAtomically(FilePath(), text, &error)) {
        Log::Error("Preferences file could not be saved: " + error);
        return false;
    }
    return true;
}

std::filesystem::path FilePath() { return Paths::DataDir() / kFileName; }

} // namespace engine::PlayerPrefs
