#include "engine/serialization/Json.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the document in one pass and refuses what nlohmann's own parser lets
// through: a key repeated in an object, and nesting deeper than the bound.
// Each check costs the same however large the document (a parse callback
// would make nlohmann rescan the parent on every closed object).
class StrictBuilder : public nlohmann::json_sax<Json> {
public:
    StrictBuilder(Json& root, int maxDepth) : m_root(root), m_maxDepth(maxDepth) {}

    const std::string& problem() const { return m_problem; }

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    bool number_float(number_float_t v, const string_t&) override { return Add(v); }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return Open(Json::value_t::object); }
    bool key(string_t& k) override
    {
        auto [it, added] = m_open.back()->get_ref<Json::object_t&>().emplace(k, nullptr);
        if (!added) {
            m_problem = "repeated key \"" + k.substr(0, 64) + "\"";
            return false;
        }
        m_member = &it->second;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::value_t::array); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        m_problem = ex.what();
        return false;
    }

private:
    // Places a value where the document expects the next one: the root, the
    // end of the open array, or the member whose key came last.
    template <class V>
    bool Add(V&& value)
    {
        Place(std::forward<V>(value));
        return true;
    }

    template <class V>
    Json* Place(V&& value)
    {
        if (m_open.empty()) {
            m_root = Json(std::forward<V>(value));
            return &m_root;
        }
        if (m_open.back()->is_array()) return &m_open.back()->get_ref<Json::array_t&>().emplace_back(std::forward<V>(value));
        *m_member = Json(std::forward<V>(value));
        return m_member;
    }

    bool Open(Json::value_t type)
    {
        if (static_cast<int>(m_open.size()) >= m_maxDepth) {
            m_problem = "nesting deeper than " + std::to_string(m_maxDepth) + " levels";
            return false;
        }
        m_open.push_back(Place(type));
        return true;
    }

    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    Json& m_root;
    int m_maxDepth;
    std::vector<Json*> m_open;
    Json* m_member = nullptr;
    std::string m_problem;
};

} // namespace

std::optional<nlohmann::json> ParseJsonStrict(std::string_view text, std::string& error, int maxDepth)
{
    Json doc;
    StrictBuilder builder(doc, maxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.problem().empty() ? "not a JSON document" : builder.problem();
        return std::nullopt;
    }
    return doc;
}

} // namespace engine
