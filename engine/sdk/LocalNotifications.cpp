/*
 * Keeps notification channels and scheduled notifications in one process-wide state, mirrored to a
 * JSON file. Open loads and checks that file, and the calls that change the state end in Store,
 * which hands a full snapshot to the shared background writer. Nothing fires at its due time:
 * Deliver compares fire times with the clock when Open, SendNotification or Pending runs, and
 * moves what is due into the delivered count. Without an opened file the state works in memory
 * only.
 */
#include "engine/sdk/LocalNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/AsyncFileWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/WriteFailures.h"
#include "engine/serialization/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>


namespace engine::sdk {
namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr std::size_t kMaxText = 4096;

struct State {
    std::filesystem::path file;
    std::vector<NotificationChannel> channels;
    std::vector<PendingNotification> pending;
    int nextId = 1;
    int delivered = 0;
};
State g;
// Open batches, and whether a change waits for the outermost to end.
int g_batches = 0;
bool g_unstored = false;

std::int64_t ToSeconds(UtcTime t) { return Clock::ToUnixSeconds(t); }

void Store()
{
    if (g.file.empty()) return;
    // Inside a batch the change is only noted, so many changes cost one write when the outermost
    // Batch ends.
    if (g_batches > 0) {
        g_unstored = true;
        return;
    }
    nlohmann::ordered_json root;
    root["nextId"] = g.nextId;
    root["delivered"] = g.delivered;
    auto& channels = root["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : g.channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    auto& pending = root["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : g.pending)
        pending.push_back({{"id", p.id},
            {"channel", p.channel},
            {"title", p.notification.title},
            {"text", p.notification.text},
            {"fireTime", ToSeconds(p.notification.fireTime)},
            {"smallIcon", p.notification.smallIcon},
            {"largeIcon", p.notification.largeIcon}});
    // Text that is not valid UTF-8 is written with replacement characters, where the default
    // handler would throw.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // The writer gets its own copy of the bytes, and the callback its own copy of the path,
    // because g may be changed or reset before the write finishes.
    AsyncFileWriter::Shared().Submit(g.file, std::vector<std::uint8_t>(text.begin(), text.end()),
        [file = g.file](bool ok, const std::string& error) {
            if (ok) WriteFailures::Succeeded(file);
            else WriteFailures::Failed(file, "LocalNotifications: cannot write " + file.string() + ": " + error);
        });
}

// Strict readers: a value of the wrong type or size fails the whole file.
std::optional<std::string> Text(const nlohmann::json& o, const char* key)
{
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > kMaxText) return std::nullopt;
    return s;
}

std::optional<std::int64_t> Integer(const nlohmann::json& o, const char* key, std::int64_t min, std::int64_t max)
{
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return std::nullopt;
    // Tested while still unsigned: 18446744073709551615 would turn into -1 when read as a signed
    // value. The cast of max relies on its not being negative.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) return std::nullopt;
    std::int64_t v = it->get<std::int64_t>();
    if (v < min || v > max) return std::nullopt;
    return v;
}

// Fills out and returns null, or returns the text of the first fault. On a fault out may be half
// filled, so the caller must pass a fresh State and discard it.
const char* Parse(const nlohmann::json& root, State& out)
{
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    if (!root.is_object()) return "root is not an object";
    auto nextId = Integer(root, "nextId", 1, kIntMax);
    auto delivered = Integer(root, "delivered", 0, kIntMax);
    if (!nextId || !delivered) return "bad counters";
    out.nextId = static_cast<int>(*nextId);
    out.delivered = static_cast<int>(*delivered);
    auto channels = root.find("channels");
    auto pending = root.find("pending");
    if (channels == root.end() || !channels->is_array() || channels->size() > LocalNotifications::kMaxChannels)
        return "bad channel list";
    if (pending == root.end() || !pending->is_array() || pending->size() > LocalNotifications::kMaxPending)
        return "bad pending list";
    for (const auto& c : *channels) {
        if (!c.is_object()) return "bad channel";
        auto id = Text(c, "id"), name = Text(c, "name"), description = Text(c, "description");
        auto importance = Integer(c, "importance", 0, 5);
        if (!id || id->empty() || !name || !description || !importance) return "bad channel";
        for (const auto& earlier : out.channels)
            if (earlier.id == *id) return "channel registered twice";
        out.channels.push_back({*id, *name, *description, static_cast<int>(*importance)});
    }
    for (const auto& p : *pending) {
        if (!p.is_object()) return "bad notification";
        auto id = Integer(p, "id", 1, kIntMax);
        auto fire = Integer(p, "fireTime", 0, kMaxUnixSeconds);
        auto channel = Text(p, "channel"), title = Text(p, "title"), text = Text(p, "text");
        auto small = Text(p, "smallIcon"), large = Text(p, "largeIcon");
        if (!id || !fire || !channel || !title || !text || !small || !large) return "bad notification";
        // Numbers are handed out from nextId upwards, so a stored one must lie below it. With
        // nextId 7, a pending 7 is refused, since the next notification sent would get the same
        // number.
        if (*id >= out.nextId) return "notification number beyond the counter";
        for (const auto& earlier : out.pending)
            if (earlier.id == *id) return "notification number used twice";
        Notification n{*title, *text, FakeClock::UtcFromUnixSeconds(*fire), *small, *large};
        out.pending.push_back({static_cast<int>(*id), *channel, std::move(n)});
    }
    return nullptr;
}

// What fired while nobody looked has been shown; it is no longer pending.
void Deliver()
{
    const std::int64_t now = ToSeconds(Clock::UtcNow());
    // Those still to come move to the front in their old order; a fire time equal to now counts as
    // fired. At 1000, entries for 900, 1000 and 1100 leave only the last pending and add 2 to
    // delivered.
    auto fired = std::stable_partition(g.pending.begin(), g.pending.end(),
        [now](const PendingNotification& p) { return ToSeconds(p.notification.fireTime) > now; });
    const auto count = std::distance(fired, g.pending.end());
    // Without this return, every look at the pending list would rewrite the file.
    if (count == 0) return;
    g.delivered += static_cast<int>(count);
    g.pending.erase(fired, g.pending.end());
    Store();
}

} // namespace

void LocalNotifications::Open(const std::filesystem::path& file)
{
    // Writes still queued must land first, or the read below could see an older file than the last
    // one stored.
    AsyncFileWriter::Shared().Flush();
    g = State{};
    // Set before reading, so that after a missing or rejected file later changes are still stored
    // under this path.
    g.file = file;
    FileReadResult read = ReadFileBounded(file, kMaxFileBytes);
    if (read.status == FileReadStatus::Missing) return;
    std::string error = read.error.empty() ? "unreadable" : read.error;
    if (read.status == FileReadStatus::Ok) {
        // Parsed apart from g, so a file that fails halfway leaves the empty state untouched.
        State loaded;
        const auto root =
            ParseJsonStrict(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), error);
        const char* fault = root ? Parse(*root, loaded) : nullptr;
        if (root && !fault) {
            // Parse does not set the path, and Store does nothing without one; it must be in place
            // before Deliver, which may store.
            loaded.file = file;
            g = std::move(loaded);
            Deliver();
            return;
        }
        if (fault) error = fault;
    }
    // The next change rewrites the file: what could not be read is kept beside it.
    std::string moveError;
    const auto aside = MoveAside(file, Clock::UtcNow(), &moveError);
    Log::Error("LocalNotifications: ignoring " + file.string() + ": " + error + "; " +
        (aside ? "moved to " + aside->string() : "it could not be moved aside (" + moveError + ")"));
}

void LocalNotifications::Close()
{
    // Waits for the queued writes; after the reset the path is empty, so later changes stay in
    // memory.
    AsyncFileWriter::Shared().Flush();
    g = State{};
}

LocalNotifications::Batch::Batch() { ++g_batches; }

LocalNotifications::Batch::~Batch()
{
    // The count drops before Store is called, since Store would otherwise only note the change
    // again. An inner batch leaves the flag for the outer one.
    if (--g_batches > 0 || !g_unstored) return;
    g_unstored = false;
    Store();
}

NotificationChannel LocalNotifications::GetNotificationChannel(std::string_view id)
{
    for (const auto& c : g.channels)
        if (c.id == id) return c;
    // An empty id means not found. It cannot be mistaken for a real channel, as registration and
    // Parse both refuse empty ids.
    return {};
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel)
{
    if (channel.id.empty()) return;
    auto it = std::find_if(g.channels.begin(), g.channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != g.channels.end()) {
        *it = channel;
    } else {
        // The limit applies to new channels only; a known id is replaced even when the list is
        // full.
        if (g.channels.size() >= kMaxChannels) return;
        g.channels.push_back(channel);
    }
    Store();
}

int LocalNotifications::SendNotification(const Notification& notification, std::string_view channelId)
{
    // Clearing out what has fired comes first, so it does not take up room under the pending
    // limit.
    Deliver();
    if (GetNotificationChannel(channelId).id.empty()) {
        Log::Warning("LocalNotifications: no channel " + std::string(channelId));
        return -1;
    }
    // Stopping at the largest int keeps the increment below from overflowing. Real numbers start
    // at 1, so -1 cannot be confused with one.
    if (g.pending.size() >= kMaxPending || g.nextId == std::numeric_limits<int>::max()) return -1;
    const int id = g.nextId++;
    g.pending.push_back({id, std::string(channelId), notification});
    Store();
    return id;
}

void LocalNotifications::CancelNotification(int id)
{
    auto removed = std::erase_if(g.pending, [id](const PendingNotification& p) { return p.id == id; });
    // Cancelling an unknown or already delivered number changes nothing and causes no write.
    if (removed > 0) Store();
}

std::vector<PendingNotification> LocalNotifications::Pending()
{
    Deliver();
    return g.pending;
}

// Does not look at the clock: a notification that has come due since the last Deliver is not
// counted yet.
int LocalNotifications::DeliveredCount() { return g.delivered; }

} // namespace engine::sdk
