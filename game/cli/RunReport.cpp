#include "cli/RunReport.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/ApplicationManager.h"
#include "app/GameAssets.h"
#include "engine/core/Log.h"
#include "save/GameDatas.h"

namespace Shardfall {
namespace {
constexpr const char* kMainCurrency = "Soft";

double Percentile(std::vector<float> v, double p)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Counts this run's lines of the analytics file by event name.
std::map<std::string, int> CountEvents(const std::filesystem::path& file, std::uintmax_t start)
{
    std::map<std::string, int> counts;
    std::ifstream in(file, std::ios::binary);
    if (!in) return counts;
    in.seekg(static_cast<std::streamoff>(start));
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("name") && j["name"].is_string()) ++counts[j["name"].get<std::string>()];
    }
    return counts;
}
} // namespace

RunReport::RunReport(const std::filesystem::path& dataDir)
    : m_analytics(dataDir / "analytics.jsonl"), m_last(std::chrono::steady_clock::now())
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_analytics, ec);
    m_analyticsStart = ec ? 0 : size;
}

void RunReport::FrameDone()
{
    const auto now = std::chrono::steady_clock::now();
    m_frameMs.push_back(std::chrono::duration<float, std::milli>(now - m_last).count());
    m_last = now;
    if (!m_softAtStart && Nimbo::ApplicationManager::isInitialized())
        m_softAtStart = Nimbo::ApplicationManager::datas().GetCurrencyValue(kMainCurrency);
}

bool RunReport::Write(const std::string& path, double loopSeconds) const
{
    nlohmann::ordered_json r;
    r["frames"] = m_frameMs.size();
    r["loopSeconds"] = loopSeconds;
    r["frameMs"] = {{"p50", Percentile(m_frameMs, 0.5)}, {"p90", Percentile(m_frameMs, 0.9)},
        {"p99", Percentile(m_frameMs, 0.99)}, {"max", Percentile(m_frameMs, 1.0)}};
    if (Nimbo::ApplicationManager::isInitialized()) {
        Nimbo::GameDatas& datas = Nimbo::ApplicationManager::datas();
        r["planetIndex"] = datas.CurrentPlanetIndex();
        nlohmann::ordered_json balances = nlohmann::ordered_json::object();
        for (const auto& currency : Nimbo::ApplicationManager::assets().currencyAssetDictionary)
            if (currency) balances[currency->name()] = datas.GetCurrencyValue(currency->name());
        r["balances"] = balances;
        nlohmann::ordered_json grid = nlohmann::ordered_json::array();
        for (const auto& tile : datas.GetAllMergeObjectData()) grid.push_back(tile.currentObjectLevel);
        r["gridLevels"] = grid;
        const auto soft = static_cast<double>(datas.GetCurrencyValue(kMainCurrency));
        const double start = static_cast<double>(m_softAtStart.value_or(0));
        r["moneyPerMinute"] = loopSeconds > 0.0 ? (soft - start) * 60.0 / loopSeconds : 0.0;
    }
    nlohmann::ordered_json events = nlohmann::ordered_json::object();
    for (const auto& [name, count] : CountEvents(m_analytics, m_analyticsStart)) events[name] = count;
    r["eventCounts"] = events;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << r.dump(2) << '\n';
    if (!out) {
        engine::Log::Error("Could not write the report to " + path);
        return false;
    }
    return true;
}

} // namespace Shardfall
