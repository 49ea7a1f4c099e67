#include "game/session/MissionReminder.h"

namespace Nimbo::MissionReminder {
namespace {

// A name past this is cut: it goes into a notification's one line.
constexpr std::size_t kMaxName = 64;

std::optional<NearlyDone> s_current;

// Cut on a character's first byte, so the text stays valid UTF-8.
std::string_view Cut(std::string_view name)
{
    if (name.size() <= kMaxName) return name;
    std::size_t end = kMaxName;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

} // namespace

void Report(std::string_view name, int remaining)
{
    if (name.empty() || remaining <= 0) {
        s_current.reset();
        return;
    }
    s_current = NearlyDone{std::string(Cut(name)), remaining};
}

void Clear() { s_current.reset(); }

std::optional<NearlyDone> Current() { return s_current; }

void ResetStatics() { s_current.reset(); }

} // namespace Nimbo::MissionReminder
