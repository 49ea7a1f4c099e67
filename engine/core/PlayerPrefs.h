#pragma once
// PlayerPrefs: the platform's key-value preference store (int, float or string
// by key), kept in prefs.json in the data directory. Changes live in memory
// until Save(), which replaces the file atomically. The store loads lazily and
// reloads when the data directory changes. A damaged entry is skipped alone
// (one logged line for the file) and the damaged file is kept beside it as
// prefs.json.damaged-<UTC time>, the newest three of them.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::PlayerPrefs {

inline constexpr const char* kFileName = "prefs.json";

bool HasKey(std::string_view key);
// Each getter answers the default when the key is absent or holds another type.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

// A key holds one value of one type; setting replaces whatever it held.
void SetInt(std::string_view key, int value);
// Not-a-number and infinities cannot be stored: logged, the key is left as is.
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the file; false (and a logged error) when it could not.
bool Save();
// The same file written by the shared AsyncFileWriter; a failure is logged
// when its completion runs. Text the file already holds (or is about to) is
// not written again.
void SaveInBackground();
std::filesystem::path FilePath();

} // namespace engine::PlayerPrefs
