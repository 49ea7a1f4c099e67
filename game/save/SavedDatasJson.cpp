/*
 * Converts the save record to JSON text and back. ToJson has a JsonWriter walk the record through
 * VisitFields and append each member; SavedDatasFromJson parses the text and has a JsonReader walk
 * the same lists, looking each name up in the parsed object. Nested records, lists and
 * dictionaries recurse through the overloaded Value and Read. A member absent from the text keeps
 * its default, one of the wrong type throws SerializationError, and a record member the lists do
 * not name is kept as raw text in unknownMembers and written out again.
 */
#include "game/save/SavedDatas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/serialization/Json.h"
#include "engine/serialization/Utf8.h"
#include "engine/core/FloatChars.h"

namespace Nimbo {
namespace {

using nlohmann::json;

// One list of members drives both directions, so the stored order cannot drift.
template <class Visitor>
void VisitFields(SavedDatas& d, Visitor& v)
{
    // The string is the stored key and the reference is the field; nothing ties the two together.
    // Change the string and older saves no longer fill the field: it keeps its default, and the
    // old value lands in unknownMembers. A field left out of the list is neither written nor read.
    v("currentPlanetIndex", d.currentPlanetIndex);
    v("currentHighestTurretLevel", d.currentHighestTurretLevel);
    v("lastApplicationLaunchTime", d.lastApplicationLaunchTime);
    v("consecutiveDaysLaunches", d.consecutiveDaysLaunches);
    v("lastApplicationQuitTime", d.lastApplicationQuitTime);
    v("firstApplicationLaunchTime", d.firstApplicationLaunchTime);
    v("sessionCount", d.sessionCount);
    v("appVersion", d.appVersion);
    v("localNotifications", d.localNotifications);
    v("vibrationActive", d.vibrationActive);
    v("isStackingVisible", d.isStackingVisible);
    v("enableNotifications", d.enableNotifications);
    v("isFPSCounterVisible", d.isFPSCounterVisible);
    v("inGameQuality", d.inGameQuality);
    v("enableShadow", d.enableShadow);
    v("enableOutline", d.enableOutline);
    v("rateboxShown", d.rateboxShown);
    v("haveCompleteTutorial", d.haveCompleteTutorial);
    v("hasAlreadyUpgradeTrade", d.hasAlreadyUpgradeTrade);
    v("hasAlreadySellLoot", d.hasAlreadySellLoot);
    v("shopBtnVisible", d.shopBtnVisible);
    v("upgradeLevelsDictionary", d.upgradeLevelsDictionary);
    v("unlockableContentDataList", d.unlockableContentDataList);
    v("freeRVSaves", d.freeRVSaves);
    v("currencyDictionary", d.currencyDictionary);
    v("unlockedSkinAccessories", d.unlockedSkinAccessories);
    v("currentSkinAccessories", d.currentSkinAccessories);
    v("highestTilePriceEncountered", d.highestTilePriceEncountered);
    v("lowestTilePriceAvailable", d.lowestTilePriceAvailable);
    v("hasAvailablePriceCondition", d.hasAvailablePriceCondition);
    v("keyCount", d.keyCount);
    v("mergeObjectDataList", d.mergeObjectDataList);
    v("nbrOfMergeObjectSpawned", d.nbrOfMergeObjectSpawned);
    v("playerName", d.playerName);
    v("fakeRVRetryUsed", d.fakeRVRetryUsed);
    v("fakeRVclaimMultiplierUsed", d.fakeRVclaimMultiplierUsed);
    v("lastDailyGiftDate", d.lastDailyGiftDate);
    v("levelProgression", d.levelProgression);
    v("postGameLevelDoneCount", d.postGameLevelDoneCount);
    v("totalLevelDoneCount", d.totalLevelDoneCount);
    v("totalLevelStartedCount", d.totalLevelStartedCount);
    v("currentLevelAttemps", d.currentLevelAttemps);
    v("levelGiftProgression", d.levelGiftProgression);
    v("taskSavesDictionary", d.taskSavesDictionary);
    v("pendingDailyGift", d.pendingDailyGift);
    v("loginCalendarDay", d.loginCalendarDay);
    v("loginCalendarDate", d.loginCalendarDate);
    v("pendingOfflineEarnings", d.pendingOfflineEarnings);
    v("planetProgress", d.planetProgress);
    v("pendingLevelReward", d.pendingLevelReward);
    v("goals", d.goals);
}

// Records are taken by non-const reference because one list serves a reader that fills the fields
// and a writer that calls OnBeforeSerialize on the dictionaries inside them.
template <class Visitor>
void VisitFields(GoalsProgress& d, Visitor& v)
{
    v("counters", d.counters);
    v("achievementsClaimed", d.achievementsClaimed);
    v("missionDay", d.missionDay);
    v("missions", d.missions);
    v("rerollUsed", d.rerollUsed);
    v("lastPlayedDay", d.lastPlayedDay);
}

template <class Visitor>
void VisitFields(DailyMission& d, Visitor& v)
{
    v("kind", d.kind);
    v("start", d.start);
    v("target", d.target);
    v("claimed", d.claimed);
}

template <class Visitor>
void VisitFields(PlanetProgress& d, Visitor& v)
{
    v("planetIndex", d.planetIndex);
    v("fragmentsOff", d.fragmentsOff);
    v("destruction", d.destruction);
}

template <class Visitor>
void VisitFields(PendingDailyGift& d, Visitor& v)
{
    v("contentType", d.contentType);
    v("contentIndex", d.contentIndex);
    v("soft", d.soft);
}

template <class Visitor>
void VisitFields(PendingOfflineEarnings& d, Visitor& v)
{
    v("amount", d.amount);
    v("secondsAway", d.secondsAway);
    v("secondsPaid", d.secondsPaid);
}

template <class Visitor>
void VisitFields(SavedDatas::UnlockableContentData& d, Visitor& v)
{
    v("currentUnlockableContentID", d.currentUnlockableContentID);
    v("unlockedContentList", d.unlockedContentList);
    v("rvCountDictionary", d.rvCountDictionary);
}

template <class Visitor>
void VisitFields(MergeObjectData& d, Visitor& v)
{
    v("index", d.index);
    v("currentObjectLevel", d.currentObjectLevel);
}

template <class Visitor>
void VisitFields(SkinList& d, Visitor& v)
{
    v("skins", d.skins);
}

// A type listed here needs a VisitFields overload and an unknownMembers list, since Object and
// ReadObject use both. The concept steers it to the record overloads of Value and Read, so a new
// nested record has to be added here as well.
template <class T>
concept Record = std::is_same_v<T, SavedDatas> || std::is_same_v<T, SavedDatas::UnlockableContentData> ||
    std::is_same_v<T, MergeObjectData> || std::is_same_v<T, SkinList> || std::is_same_v<T, PendingDailyGift> ||
    std::is_same_v<T, PendingOfflineEarnings> || std::is_same_v<T, PlanetProgress> || std::is_same_v<T, GoalsProgress> ||
    std::is_same_v<T, DailyMission>;

// Declared without a body because it is named inside the requires expression below, which is never
// evaluated. It matches SerializableDictionary and classes derived from it.
template <class K, class V>
void IsDictionary(const SerializableDictionary<K, V>&);
template <class T>
concept Dictionary = requires(const T& t) { IsDictionary(t); };

// ---- writing ----

class JsonWriter {
public:
    template <class T>
    void operator()(const char* name, T& field)
    {
        if (!m_first) m_out.push_back(',');
        m_first = false;
        m_out.push_back('"');
        m_out += name;
        m_out += "\":";
        Value(field);
    }

    template <class T>
    void Object(T& record)
    {
        // One m_first flag serves all nesting depths. Each object starts with it set, so that its
        // first member gets no comma, and afterwards gives the enclosing object its own state
        // back; otherwise an empty inner object would rob the next outer member of its comma.
        const bool outer = m_first;
        m_first = true;
        m_out.push_back('{');
        VisitFields(record, *this);
        // ReadObject stored each value as finished JSON text, so it is appended as it is; escaping
        // it would spoil the quotes inside. The name was stored decoded and does need escaping.
        for (const auto& [name, text] : record.unknownMembers) {
            if (!m_first) m_out.push_back(',');
            m_first = false;
            m_out.push_back('"');
            Escape(name);
            m_out += "\":";
            m_out += text;
        }
        m_out.push_back('}');
        m_first = outer;
    }

    std::string Take() { return std::move(m_out); }
    int repairedStrings() const { return m_repairedStrings; }
    int droppedEntries() const { return m_droppedEntries; }

private:
    void Value(bool v) { m_out += v ? "true" : "false"; }
    void Value(std::int32_t v) { Integer(v); }
    void Value(std::uint32_t v) { Integer(v); }
    void Value(std::uint64_t v) { Integer(v); }
    void Value(float v)
    {
        // JSON has no NaN or infinity, and one would make the whole file unreadable.
        if (!std::isfinite(v)) {
            engine::Log::Warning("Save data: a non-finite number was stored as 0");
            v = 0.f;
        }
        // "-0" would read back as the integer 0 and lose its sign.
        if (v == 0.f && std::signbit(v)) {
            m_out += "-0.0";
            return;
        }
        char buf[32];
        char* end = engine::FormatShortest(buf, v);
        // The reader goes through a double, and for two floats (+-7.038531e-26)
        // rounding the shortest text twice lands on a neighbour; their exact
        // double text reads back right.
        double back = 0;
        // Repeats what Read does for a float: parse as double, then narrow. For 0.1f the text 0.1
        // narrows back to the same float and stays; if the result differs, the longer double text
        // replaces it.
        engine::ParseFloat(buf, end, back);
        if (static_cast<float>(back) != v) end = engine::FormatShortest(buf, static_cast<double>(v));
        m_out.append(buf, end);
    }
    void Value(const std::string& s)
    {
        m_out.push_back('"');
        Escape(Stored(s));
        m_out.push_back('"');
    }
    template <class T>
    void Value(std::vector<T>& list)
    {
        m_out.push_back('[');
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) m_out.push_back(',');
            Value(list[i]);
        }
        m_out.push_back(']');
    }
    template <Dictionary D>
    void Value(D& dictionary)
    {
        // Has to run before keys and values are read, as the counterpart of OnAfterDeserialize in
        // the reader.
        dictionary.OnBeforeSerialize();
        // The positions come from keys and are applied to both lists, so key and value stay paired
        // when an entry is left out. This needs values to be at least as long as keys.
        const std::vector<std::size_t> kept = KeptEntries(dictionary.keys);
        m_out += "{\"keys\":[";
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i) m_out.push_back(',');
            Value(dictionary.keys[kept[i]]);
        }
        m_out += "],\"values\":[";
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i) m_out.push_back(',');
            Value(dictionary.values[kept[i]]);
        }
        m_out += "]}";
    }
    template <Record T>
    void Value(T& record)
    {
        Object(record);
    }

    // Text holds only valid UTF-8, so a stray invalid byte from code is stored
    // as U+FFFD rather than making the whole file unreadable.
    std::string_view Stored(const std::string& s)
    {
        if (engine::IsValidUtf8(s)) return s;
        ++m_repairedStrings;
        // Kept in a member because the returned view would dangle if it pointed at a local string.
        // The next repair overwrites it, so a caller has to use the view at once.
        m_repaired = engine::RepairUtf8(s);
        return m_repaired;
    }

    // Positions of the entries to store: all of them, unless repairing keys
    // made two equal, in which case the later one is left out (a repeated key
    // would make the file unreadable).
    template <class K>
    std::vector<std::size_t> KeptEntries(const std::vector<K>& keys)
    {
        std::vector<std::size_t> kept(keys.size());
        for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = i;
        if constexpr (std::is_same_v<K, std::string>) {
            if (std::all_of(keys.begin(), keys.end(), [](const std::string& k) { return engine::IsValidUtf8(k); }))
                return kept;
            std::set<std::string, std::less<>> seen;
            kept.clear();
            // Valid keys go through the set too, since a repaired key may equal one of them. The
            // letter a followed by byte FF and a followed by byte FE both become a with U+FFFD:
            // the first insert succeeds, the second fails, so kept is {0} and one entry is counted
            // as dropped.
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (seen.insert(engine::RepairUtf8(keys[i])).second) kept.push_back(i);
                else ++m_droppedEntries;
            }
        }
        return kept;
    }

    template <class T>
    void Integer(T v)
    {
        // Room for the longest case, the 20 digits of 18446744073709551615. to_chars writes no
        // terminating zero, so the text ends at res.ptr.
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        m_out.append(buf, res.ptr);
    }

    // Adds no surrounding quotes. Bytes from 0x20 up, other than the quote and the backslash, are
    // copied unchanged, which keeps multi-byte characters whole.
    void Escape(std::string_view s)
    {
        for (char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    m_out += "\\u00";
                    m_out.push_back(hex[c >> 4]);
                    m_out.push_back(hex[c & 15]);
                } else {
                    m_out.push_back(ch);
                }
            }
        }
    }

    std::string m_out;
    std::string m_repaired;
    bool m_first = true;
    int m_repairedStrings = 0;
    int m_droppedEntries = 0;
};

// ---- reading ----

[[noreturn]] void Wrong(const std::string& path, const char* expected)
{
    // Ends the whole load. path names the spot as the reader built it, such as a.b[2] for the
    // third element of list b inside a.
    throw SerializationError("member \"" + path + "\" is not " + expected);
}

class JsonReader {
public:
    JsonReader(const json& object, std::string path) : m_object(object), m_path(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& field)
    {
        m_known.push_back(name);
        auto it = m_object.find(name);
        // An absent member is no error: the field keeps what it held, so a save written before the
        // field existed loads with its default.
        if (it == m_object.end()) return;
        Read(*it, field, m_path.empty() ? std::string(name) : m_path + "." + name);
    }

    template <class T>
    static void ReadObject(const json& j, T& record, const std::string& path)
    {
        if (!j.is_object()) Wrong(path, "an object");
        JsonReader reader(j, path);
        VisitFields(record, reader);
        record.unknownMembers.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(reader.m_known.begin(), reader.m_known.end(), it.key()) != reader.m_known.end()) continue;
            // Stored as compact JSON text, ready for JsonWriter to append. With the replace
            // handler dump substitutes invalid UTF-8, where the default handler would throw.
            record.unknownMembers.emplace_back(it.key(), it.value().dump(-1, ' ', false, json::error_handler_t::replace));
        }
    }

private:
    static void Read(const json& j, bool& v, const std::string& path)
    {
        if (!j.is_boolean()) Wrong(path, "a boolean");
        v = j.get<bool>();
    }
    static void Read(const json& j, std::int32_t& v, const std::string& path)
    {
        v = static_cast<std::int32_t>(Integer(j, path, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(), "a 32-bit integer"));
    }
    static void Read(const json& j, std::uint32_t& v, const std::string& path)
    {
        v = static_cast<std::uint32_t>(Integer(j, path, 0, std::numeric_limits<std::uint32_t>::max(),
            "an unsigned 32-bit integer"));
    }
    static void Read(const json& j, std::uint64_t& v, const std::string& path)
    {
        // Not routed through Integer, whose signed 64-bit result cannot hold the upper half of
        // this range. The second test takes a non-negative value that the library holds as signed.
        if (j.is_number_unsigned()) v = j.get<std::uint64_t>();
        else if (j.is_number_integer() && j.get<std::int64_t>() >= 0) v = static_cast<std::uint64_t>(j.get<std::int64_t>());
        else Wrong(path, "an unsigned 64-bit integer");
    }
    static void Read(const json& j, float& v, const std::string& path)
    {
        // Integers are accepted as well, since a whole float may be stored without a decimal
        // point.
        if (!j.is_number()) Wrong(path, "a number");
        // The shortest text of FLT_MAX reads as a double just above FLT_MAX that
        // rounds back to it; only what would round to infinity is out of range.
        constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
        const double d = j.get<double>();
        // The limit is the midpoint between FLT_MAX and 2 to the power 128. A tie rounds to
        // infinity, hence the strict comparison; the negated form also turns away NaN.
        if (!(std::fabs(d) < kRoundsToInfinity)) Wrong(path, "a finite single-precision number");
        v = static_cast<float>(d);
    }
    static void Read(const json& j, std::string& v, const std::string& path)
    {
        if (!j.is_string()) Wrong(path, "a string");
        v = j.get<std::string>();
    }
    template <class T>
    static void Read(const json& j, std::vector<T>& list, const std::string& path)
    {
        if (!j.is_array()) Wrong(path, "an array");
        list.clear();
        std::size_t i = 0;
        for (const auto& element : j) {
            T value{};
            Read(element, value, path + "[" + std::to_string(i++) + "]");
            list.push_back(std::move(value));
        }
    }
    template <Dictionary D>
    static void Read(const json& j, D& dictionary, const std::string& path)
    {
        if (!j.is_object()) Wrong(path, "an object");
        JsonReader lists(j, path);
        // Same lookup as for records, so a missing list keeps its current content. Other members
        // of this object are ignored and not carried over to the next save.
        lists("keys", dictionary.keys);
        lists("values", dictionary.values);
        dictionary.OnAfterDeserialize();
    }
    static void Read(const json& j, SavedDatas::UnlockableContentData& record, const std::string& path)
    {
        ReadObject(j, record, path);
        // An absent dictionary and an empty one can leave the same field behind, so the flag keeps
        // them apart. This overload is not a template and therefore wins over the Record one below
        // for this type.
        record.rvCountDictionaryMissing = !j.contains("rvCountDictionary");
    }
    template <Record T>
    static void Read(const json& j, T& record, const std::string& path)
    {
        ReadObject(j, record, path);
    }

    static std::int64_t Integer(const json& j, const std::string& path, std::int64_t min, std::int64_t max,
        const char* expected)
    {
        // Compared as unsigned, since a value above the signed 64-bit maximum would turn negative
        // in a cast. Callers pass a min of 0 or less, so no lower check is needed here. For an
        // int32, 3000000000 exceeds 2147483647 and throws; for a uint32, -1 takes the signed path
        // and fails i < min.
        if (j.is_number_unsigned()) {
            const std::uint64_t u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(max)) Wrong(path, expected);
            return static_cast<std::int64_t>(u);
        }
        if (!j.is_number_integer()) Wrong(path, expected);
        const std::int64_t i = j.get<std::int64_t>();
        if (i < min || i > max) Wrong(path, expected);
        return i;
    }

    const json& m_object;
    std::string m_path;
    std::vector<std::string_view> m_known;
};

} // namespace

std::string ToJson(SavedDatas& datas)
{
    JsonWriter writer;
    writer.Object(datas);
    if (writer.repairedStrings() > 0) {
        std::string line = "Save data: " + std::to_string(writer.repairedStrings()) +
            " strings held bytes that are not UTF-8 and were stored with U+FFFD in their place";
        if (writer.droppedEntries() > 0)
            line += "; " + std::to_string(writer.droppedEntries()) + " dictionary entries whose keys then repeated were left out";
        engine::Log::Warning(line);
    }
    return writer.Take();
}

// Gives back a complete record or throws: a failure midway abandons datas, so no half-read save
// reaches the caller.
SavedDatas SavedDatasFromJson(std::string_view text)
{
    std::string error;
    auto doc = engine::ParseJsonStrict(text, error);
    if (!doc) throw SerializationError("JSON does not parse: " + error);
    if (!doc->is_object()) throw SerializationError("JSON root is not an object");
    SavedDatas datas;
    JsonReader::ReadObject(*doc, datas, "");
    return datas;
}

} // namespace Nimbo
