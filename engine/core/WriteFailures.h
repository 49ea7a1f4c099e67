#pragma once
// WriteFailures: a file that cannot be written is reported once, not on every
// later attempt (a full disk would otherwise fill the log every save). A write
// that works again re-arms the report for that file.

#include <filesystem>
#include <string_view>

namespace engine::WriteFailures {

// Logs message as an error unless path already failed since its last success.
void Failed(const std::filesystem::path& path, std::string_view message);
void Succeeded(const std::filesystem::path& path);

} // namespace engine::WriteFailures
