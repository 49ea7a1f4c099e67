#include "engine/serialization/Json.h"

#include <set>
#include <vector>

namespace engine {

std::optional<nlohmann::json> ParseJsonStrict(std::string_view text, std::string& error, int maxDepth)
{
    // One key set per open object; arrays push nothing so depth is tracked apart.
    std::vector<std::set<std::string, std::less<>>> objects;
    std::vector<bool> isObject;
    std::string problem;

    auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (!problem.empty()) return false;
        switch (event) {
        case E::object_start:
        case E::array_start:
            if (depth >= maxDepth) {
                problem = "nesting deeper than " + std::to_string(maxDepth) + " levels";
                return false;
            }
            isObject.push_back(event == E::object_start);
            if (event == E::object_start) objects.emplace_back();
            break;
        case E::object_end:
        case E::array_end:
            if (!isObject.empty()) {
                if (isObject.back()) objects.pop_back();
                isObject.pop_back();
            }
            break;
        case E::key:
            if (!objects.empty() && !objects.back().insert(parsed.get<std::string>()).second) {
                problem = "repeated key \"" + parsed.get<std::string>().substr(0, 64) + "\"";
                return false;
            }
            break;
        case E::value:
            break;
        }
        return true;
    };

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end(), callback, true, false);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    if (doc.is_discarded()) {
        error = "not a JSON document";
        return std::nullopt;
    }
    return doc;
}

} // namespace engine
