/*
 * Turns the preferences text into typed values and back. Read() first replaces bare non-finite
 * words, then runs a streaming JSON parse whose events drive Reader. Reader tracks the nesting
 * depth and current section, holds each entry as pending, and commits it to the result when the
 * next key or the end of the section arrives. Because values are stored as the parse goes, a fault
 * late in the text leaves the earlier ones in place. Write() sorts the values into three sections
 * by their type.
 */
#include "engine/core/PrefsFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

namespace engine::PrefsFile {
namespace {

enum class Section { Ints, Floats, Strings, Other };

// The cut at 64 bytes keeps a damaged, very long key from flooding the reason it appears in.
std::string Quoted(std::string_view key) { return "\"" + std::string(key.substr(0, 64)) + "\""; }

// Other writers (Python's json among them) put NaN and infinities as bare
// words, which no JSON parser takes; they become null, which every section
// skips as a bad value instead of losing the whole file to a syntax error.
std::string BareNonFiniteAsNull(std::string_view text)
{
    std::string out;
    bool inString = false;
    // Index of the first input character not yet in out. For {"a":-Infinity} the word starts at 5,
    // so {"a": and null are appended, and copied becomes 14, the closing brace.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string and words inside
            // strings stay untouched.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        for (std::string_view word : {"NaN", "Infinity", "-Infinity"}) {
            if (text.substr(i, word.size()) != word) continue;
            out.append(text.substr(copied, i - copied)).append("null");
            i += word.size() - 1;
            copied = i + 1;
            break;
        }
    }
    // A replacement leaves copied at 3 or more, so 0 means that nothing was replaced.
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

// Receives the parser's events. Depth is 0 before the root, 1 among the section names, 2 among a
// section's entries and higher inside a nested value, which is walked but not kept. Returning
// false stops the parse, and each place that does so sets unreadable first.
class Reader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Reader(ReadResult& out) : m_out(out) {}

    bool null() override { return Scalar(std::nullopt, "null, NaN or infinite"); }
    bool boolean(bool) override { return Scalar(std::nullopt, "a bool"); }
    bool number_integer(number_integer_t v) override
    {
        // A whole number is accepted as a float: 3 under floats becomes 3.0f.
        if (m_section == Section::Floats) return Scalar(static_cast<float>(v), "");
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Scalar(std::nullopt, "not a 32-bit integer");
        return Scalar(static_cast<int>(v), "");
    }
    // The parser sends non-negative whole numbers here and negative ones to number_integer, so
    // only the upper limit needs a check.
    bool number_unsigned(number_unsigned_t v) override
    {
        if (m_section == Section::Floats) return Scalar(static_cast<float>(v), "");
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return Scalar(std::nullopt, "not a 32-bit integer");
        return Scalar(static_cast<int>(v), "");
    }
    bool number_float(number_float_t v, const string_t&) override
    {
        // Takes in 5.0 as well as whole numbers too large for 64 bits, which the parser delivers
        // as floating point.
        if (m_section == Section::Ints) return Scalar(std::nullopt, "not a 32-bit integer");
        // Checked before the cast, because converting a double beyond the float range is
        // undefined; 1e39 is skipped here.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return Scalar(std::nullopt, "not a finite single-precision number");
        return Scalar(static_cast<float>(v), "");
    }
    bool string(string_t& v) override { return Scalar(std::move(v), "a string"); }
    bool binary(binary_t&) override { return Scalar(std::nullopt, "binary"); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool key(string_t& k) override
    {
        if (m_depth == 1) {
            m_sectionName = k;
        } else if (m_depth == 2) {
            // The next key proves the previous entry complete. It must be committed before m_key
            // moves on.
            Commit();
            m_key = k;
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        // Any position in this message counts in the cleaned text, which can be shorter than the
        // file's.
        m_out.unreadable = ex.what();
        return false;
    }

private:
    static Section SectionNamed(std::string_view name)
    {
        if (name == "ints") return Section::Ints;
        if (name == "floats") return Section::Floats;
        if (name == "strings") return Section::Strings;
        return Section::Other;
    }

    static const char* TypeName(Section s)
    {
        return s == Section::Ints ? "int" : s == Section::Floats ? "float" : "string";
    }

    // A value at entry level: kept when it suits the section, else why not.
    bool Scalar(std::optional<Value> value, std::string_view fault)
    {
        if (m_depth == 0) {
            m_out.unreadable = "the root is not an object";
            return false;
        }
        if (m_depth == 1) {
            if (SectionNamed(m_sectionName) != Section::Other) m_out.skipped.push_back(Quoted(m_sectionName) + " is not an object");
            return true;
        }
        if (m_depth > 2 || m_section == Section::Other) return true;
        const bool fits = value &&
            ((m_section == Section::Ints && std::holds_alternative<int>(*value)) ||
                (m_section == Section::Floats && std::holds_alternative<float>(*value)) ||
                (m_section == Section::Strings && std::holds_alternative<std::string>(*value)));
        // Only held here; Commit() decides whether it is stored or reported.
        m_pending = Pending{m_key, fits ? std::move(value) : std::nullopt, fits ? "" : std::string(fault)};
        return true;
    }

    bool Open(bool isObject)
    {
        // The 64th level still opens; the 65th ends the parse.
        if (m_depth >= kMaxDepth) {
            m_out.unreadable = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        if (m_depth == 0 && !isObject) {
            m_out.unreadable = "the root is not an object";
            return false;
        }
        if (m_depth == 1) {
            m_section = SectionNamed(m_sectionName);
            if (!isObject && m_section != Section::Other) {
                m_out.skipped.push_back(Quoted(m_sectionName) + " is not an object");
                // Treated as unknown from here, so the array's elements are ignored and the
                // section yields one reason.
                m_section = Section::Other;
            }
        } else if (m_depth == 2 && m_section != Section::Other) {
            // The nested value is refused as a whole: under ints, "a":{"b":1} gives one reason for
            // "a" and none for "b".
            m_pending = Pending{m_key, std::nullopt, isObject ? "an object" : "an array"};
        }
        ++m_depth;
        return true;
    }

    bool Close()
    {
        --m_depth;
        if (m_depth == 1) {
            // The last entry has no following key, so the section's end commits it. This comes
            // before m_section is reset, since the reason names the section's type.
            Commit();
            m_section = Section::Other;
        }
        return true;
    }

    // An entry counts once what follows it is seen, so a number cut short
    // by the end of the file is never taken.
    void Commit()
    {
        if (!m_pending) return;
        Pending p = std::move(*m_pending);
        m_pending.reset();
        const std::string what = std::string(TypeName(m_section)) + " " + Quoted(p.key);
        // Keys are shared across sections, so "a" under both ints and strings loses both values. A
        // refused entry counts as seen too. m_repeated limits the report to one, however often the
        // key returns.
        if (!m_seen.insert(p.key).second) {
            if (m_repeated.insert(p.key).second) {
                m_out.values.erase(p.key);
                m_out.skipped.push_back("key " + Quoted(p.key) + " is given more than once");
            }
            return;
        }
        if (p.value) m_out.values.emplace(std::move(p.key), std::move(*p.value));
        else m_out.skipped.push_back(what + " is " + p.fault);
    }

    struct Pending {
        std::string key;
        std::optional<Value> value;
        std::string fault;
    };

    ReadResult& m_out;
    int m_depth = 0;
    std::string m_sectionName;
    Section m_section = Section::Other;
    std::string m_key;
    std::optional<Pending> m_pending;
    std::set<std::string, std::less<>> m_seen;
    std::set<std::string, std::less<>> m_repeated;
};

} // namespace

ReadResult Read(std::string_view text)
{
    ReadResult result;
    const std::string cleaned = BareNonFiniteAsNull(text);
    Reader reader(result);
    // The returned flag is not needed: a stopped parse has already filled unreadable. Empty text
    // is a parse error too, not an empty set of preferences.
    nlohmann::json::sax_parse(cleaned.begin(), cleaned.end(), &reader);
    return result;
}

std::string Write(const Values& values)
{
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // The JSON number is a double, which holds a float exactly, so the cast on reading gives
        // back the same value.
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) floats[key] = *f;
        else strings[key] = std::get<std::string>(value);
    }
    // Keys come out sorted and empty sections are still written, so equal values give equal text,
    // which the caller's comparison of texts relies on.
    const nlohmann::json doc = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Keys and values come from the game; replace anything that is not UTF-8.
    return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine::PrefsFile
