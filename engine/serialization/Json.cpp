#include "engine/serialization/Json.h"

#include <set>
#include <vector>

namespace engine {
namespace {

// Walks the text once for what nlohmann's own parser lets through: a key
// repeated in an object, and nesting deeper than the bound. Keeping this out
// of the DOM parse keeps the parse linear (a parse callback makes nlohmann
// rescan the parent on every closed object).
class StrictChecker : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit StrictChecker(int maxDepth) : m_maxDepth(maxDepth) {}

    const std::string& problem() const { return m_problem; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }

    bool start_object(std::size_t) override
    {
        if (!Open()) return false;
        m_keys.emplace_back();
        return true;
    }
    bool key(string_t& val) override
    {
        if (m_keys.back().insert(val).second) return true;
        m_problem = "repeated key \"" + val.substr(0, 64) + "\"";
        return false;
    }
    bool end_object() override
    {
        m_keys.pop_back();
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        m_problem = ex.what();
        return false;
    }

private:
    bool Open()
    {
        if (m_depth >= m_maxDepth) {
            m_problem = "nesting deeper than " + std::to_string(m_maxDepth) + " levels";
            return false;
        }
        ++m_depth;
        return true;
    }

    int m_maxDepth;
    int m_depth = 0;
    // One key set per open object.
    std::vector<std::set<std::string, std::less<>>> m_keys;
    std::string m_problem;
};

} // namespace

std::optional<nlohmann::json> ParseJsonStrict(std::string_view text, std::string& error, int maxDepth)
{
    StrictChecker checker(maxDepth);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &checker)) {
        error = checker.problem().empty() ? "not a JSON document" : checker.problem();
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not a JSON document";
        return std::nullopt;
    }
    return doc;
}

} // namespace engine
