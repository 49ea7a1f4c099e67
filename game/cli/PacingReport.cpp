/*
 * Measures how a run's economy and difficulty unfold: income and spending by the minute, stretches
 * with nothing to do, boss fights, win rewards and offline pay. Event callbacks add to the minute
 * under way and to the boss records, while Observe, called again and again during the run, adds
 * the elapsed time, looks for idle stretches and closes minutes. Some facts pass between the two:
 * a won level leaves a pending win that Observe completes once the win panel is up. Write turns it
 * all into JSON without changing the gathered state.
 */
#include "game/cli/PacingReport.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/runtime/InputDriver.h"
#include "game/ui/ASceneManager.h"
#include "game/app/ApplicationManager.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/save/GameDatas.h"
#include "game/screens/GamePanel.h"
#include "game/screens/OfflineEarningPopup.h"
#include "game/screens/WinPanel.h"
#include "game/ui/AUIManager.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo {
namespace {
using Nimbo::GameManager;
using Nimbo::Scene::MainScene::UI::GamePanel;
using Nimbo::Scene::MainScene::UI::WinPanel;

constexpr const char* kMainCurrency = "Soft";
constexpr double kMinute = 60.0;
constexpr double kIncomeWindow = 120.0;
constexpr double kFirst10Min = 600.0;
constexpr double kFirstHour = 3600.0;

// Null when there is no scene or the scene has no UI, so callers can run while no screen exists.
Nimbo::UI::AUIPanel* CurrentPanel()
{
    const Nimbo::Scene::ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    const Nimbo::UI::AUIManager* ui = scene ? scene->UI() : nullptr;
    return ui ? ui->currentPanel() : nullptr;
}

std::uint64_t NextTurretPrice()
{
    return static_cast<std::uint64_t>(GamePanel::TurretPrice(Nimbo::Session::datas().nbrOfMergeObjectSpawned()));
}

// Being interactable is not enough: the button must also have a point that a tap can reach.
bool Pressable(const Nimbo::UI::SkinnedPushButton* button)
{
    return button && button->isInteractable() && engine::platform::InputDriver::TapPoint(button->node());
}

// Uses gm.level() without a null test, so the caller must have checked it, as NothingToDo does. A
// purchase needs a free tile, a map open to input and enough money, all at once.
bool CanBuy(const GameManager& gm)
{
    const Nimbo::MergeArea* area = gm.mergeArea;
    return area && !area->AvailableSpawnTiles().empty() && gm.level()->canInteractWithMap &&
        Nimbo::Session::datas().GetCurrencyValue(kMainCurrency) >= NextTurretPrice();
}

bool CanMerge(const GameManager& gm)
{
    if (!gm.mergeArea) return false;
    const int top = static_cast<int>(Nimbo::Session::assets().mergeObjects.size());
    const auto& tiles = gm.mergeArea->SpawnTiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Objects at the top level are skipped because a matching pair of them does not count as a
        // merge. With 10 merge objects, two tiles at level 9 count, but two at level 10 do not.
        if (!tiles[i]->currentObject || tiles[i]->currentMergeLevel >= top) continue;
        // Starting at i + 1 compares each pair once and keeps a tile from matching itself.
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j]->currentObject && tiles[j]->currentMergeLevel == tiles[i]->currentMergeLevel) return true;
    }
    return false;
}

} // namespace

PacingReport::PacingReport()
{
    using Nimbo::MoneyWonNumber::Payer;
    // Income that is not from a turret is booked as coming from powers. Each payment is also kept
    // with its time, for the sliding window that IncomePerMinute sums.
    m_subscriptions.push_back(Nimbo::MoneyWonNumber::onPaid.Subscribe([this](Payer payer, std::uint64_t amount) {
        (payer == Payer::Turret ? m_current.fromTurrets : m_current.fromPowers) += amount;
        m_recentIncome.emplace_back(engine::Time::unscaledTimeAsDouble(), amount);
    }));
    using Nimbo::ApplicationManager;
    using Nimbo::Session;
    m_subscriptions.push_back(Session::onCurrencyAdded.Subscribe([this](const std::string& currency, std::uint64_t amount) {
        if (currency == kMainCurrency) m_current.earned += amount;
    }));
    m_subscriptions.push_back(Session::onCurrencyRemoved.Subscribe([this](const std::string& currency, std::uint64_t amount) {
        if (currency == kMainCurrency) m_current.spent += amount;
    }));
    m_subscriptions.push_back(GameManager::OnStateEnter.Subscribe([this](GameManager::GameState state) {
        if (state == GameManager::GameState::InFinisher) BossFightStarts();
    }));
    m_subscriptions.push_back(GameManager::onRevive.Subscribe([this] {
        ++m_revived;
        // Tells BossFightStarts that the next entry into the finisher continues the same fight.
        m_resuming = true;
    }));
    m_subscriptions.push_back(GameManager::onLevelEnd.Subscribe([this](bool won) { LevelEnds(won); }));
    m_subscriptions.push_back(Nimbo::UI::AUIPopup::onPopupOpened.Subscribe([this](Nimbo::UI::AUIPopup* popup) {
        // Popups of other kinds fail the cast and are ignored, and so is an offer that pays
        // nothing.
        if (const auto* offline = dynamic_cast<const Nimbo::Scene::MainScene::UI::OfflineEarningPopup*>(popup))
            if (offline->offer().amount > 0)
                m_offline.push_back({offline->offer().amount, offline->offer().secondsAway, offline->offer().secondsPaid});
    }));
}

// Play runs on the HUD and the player could do none of what moves it on.
bool PacingReport::NothingToDo() const
{
    const GameManager* gm = GameManager::Instance();
    // A game that is loading, out of play or paused is not idle time, so it answers false and ends
    // the stretch. These tests also come first because CanBuy and CanMerge rely on the manager and
    // the level being there.
    if (!gm || !GameManager::levelLoaded || !gm->level() || !gm->inPlay() || engine::Time::timeScale() == 0.f) return false;
    const auto* panel = dynamic_cast<const GamePanel*>(CurrentPanel());
    if (!panel) return false;
    if (CanBuy(*gm) || CanMerge(*gm)) return false;
    for (const auto* button : {panel->m_meteoriteButton, panel->m_nukeButton, panel->m_meteoriteRainButton, panel->m_lightningButton})
        if (Pressable(button)) return false;
    // Video buttons count as something to do unless m_wouldWatch is set and says no; by then every
    // other choice has been ruled out.
    if (m_wouldWatch && !m_wouldWatch()) return true;
    for (const auto* button : {panel->m_fireRateMultRVButton, panel->m_autoClickRVButton, panel->m_moneyMultRVButton})
        if (Pressable(button)) return false;
    return true;
}

// The stretch under way, cut at the ends of the first ten minutes and the first hour.
void PacingReport::Stretch(double loop)
{
    if (!m_idleSince) return;
    const double since = *m_idleSince;
    // If the first loop time is 0 and the stretch began at 590, then at 620 the ten-minute figure
    // gets 600 - 590 = 10 while the whole gets 30. A stretch that began after the cut would come
    // out negative, hence the floor of zero.
    auto within = [&](double span) { return std::max(0.0, std::min(loop, m_firstLoop + span) - since); };
    m_longestIdle.first10Min = std::max(m_longestIdle.first10Min, within(kFirst10Min));
    m_longestIdle.firstHour = std::max(m_longestIdle.firstHour, within(kFirstHour));
    m_longestIdle.whole = std::max(m_longestIdle.whole, loop - since);
}

void PacingReport::BossFightStarts()
{
    // Reviving hands the same fight a new countdown.
    if (m_resuming) {
        m_resuming = false;
        return;
    }
    ++m_fought;
    const int planet = Nimbo::Session::datas().CurrentPlanetIndex();
    // One record per planet: a rematch adds to its fight count and keeps the time of the first
    // fight.
    auto it = std::find_if(m_bosses.begin(), m_bosses.end(), [planet](const Boss& b) { return b.planet == planet; });
    if (it == m_bosses.end()) {
        Boss& boss = m_bosses.emplace_back();
        boss.planet = planet;
        boss.firstFightSeconds = engine::Time::unscaledTimeAsDouble();
        it = m_bosses.end() - 1;
    }
    ++it->fights;
    // Kept as an index because the vector may move its elements when a later boss is added.
    m_fighting = static_cast<std::size_t>(it - m_bosses.begin());
}

void PacingReport::LevelEnds(bool won)
{
    ++(won ? m_won : m_failed);
    m_resuming = false;
    // The win and failure totals above count every level end, while the boss record changes only
    // if a fight has been noted.
    if (!m_fighting) return;
    Boss& boss = m_bosses[*m_fighting];
    // Tests whether a result is stored, not what it is, so a first try that failed stays failed
    // after a later win.
    if (!boss.firstTryWon) boss.firstTryWon = won;
    // A loss keeps m_fighting set. BossFightStarts returns early for a revived fight and would not
    // set it again, so the win that follows still finds its boss here.
    if (!won) return;
    boss.wonSeconds = engine::Time::unscaledTimeAsDouble();
    m_winPending = boss.planet;
    m_fighting.reset();
}

double PacingReport::IncomePerMinute() const
{
    std::uint64_t sum = 0;
    for (const auto& [at, amount] : m_recentIncome) sum += amount;
    // Early in the run the window is cut to the time played: 300 earned in the first 60 seconds
    // gives 300 a minute, and 600 over a full 120 seconds gives the same.
    const double span = std::min(kIncomeWindow, engine::Time::unscaledTimeAsDouble() - m_firstLoop);
    return span > 0.0 ? static_cast<double>(sum) * kMinute / span : 0.0;
}

void PacingReport::Observe()
{
    const Nimbo::GameDatas& datas = Nimbo::Session::datas();
    const double loop = engine::Time::unscaledTimeAsDouble();
    const double game = engine::Time::timeAsDouble();
    // The first call starts the clocks at the present moment, so its time step is zero and
    // whatever passed before it is not counted.
    if (!m_lastLoop) {
        m_lastLoop = loop;
        m_lastGame = game;
        m_firstLoop = loop;
    }
    const double dt = loop - *m_lastLoop;
    m_current.seconds += dt;
    m_current.gameSeconds += game - m_lastGame;
    if (NothingToDo()) {
        m_current.nothingToDoSeconds += dt;
        // The stretch starts at the previous call, because the step just added to
        // nothingToDoSeconds began there.
        if (!m_idleSince) m_idleSince = *m_lastLoop;
        Stretch(loop);
    } else {
        m_idleSince.reset();
    }
    m_lastLoop = loop;
    m_lastGame = game;

    const int spawned = datas.nbrOfMergeObjectSpawned();
    // Only increases count as purchases, and the first call just sets the baseline, so turrets
    // already in the save are left out.
    if (m_spawned && spawned > *m_spawned) m_current.turretsBought += spawned - *m_spawned;
    m_spawned = spawned;
    while (!m_recentIncome.empty() && m_recentIncome.front().first < loop - kIncomeWindow) m_recentIncome.pop_front();

    // The reward is read from the panel itself, so the win stays pending over as many calls as it
    // takes for the panel to become active.
    if (m_winPending)
        if (const auto* win = dynamic_cast<const WinPanel*>(CurrentPanel()); win && win->node()->activeInHierarchy()) {
            m_wins.push_back({*m_winPending, loop, win->collectedCurrency(), IncomePerMinute()});
            m_winPending.reset();
        }
    while (loop >= kMinute * static_cast<double>(m_minutes.size() + 1)) CloseMinute();
}

// Minutes are cut on the loop clock: with two closed, the third closes at 180. A step that crosses
// the mark belongs wholly to the minute being closed, and one longer than a minute closes several,
// the later ones empty.
void PacingReport::CloseMinute()
{
    // Price and planet are those at the moment of closing, not averages over the minute.
    m_current.turretPrice = NextTurretPrice();
    m_current.planet = Nimbo::Session::datas().CurrentPlanetIndex();
    m_minutes.push_back(m_current);
    m_current = {};
}

void PacingReport::Write(nlohmann::ordered_json& r) const
{
    auto record = [](const Minute& m, std::size_t index) {
        // "other" is what was earned beyond turrets and powers: 500 earned with 300 and 100 paid
        // leaves 100. The amounts are unsigned, so the comparison keeps a larger paid sum from
        // wrapping round to a huge number.
        const std::uint64_t paid = m.fromTurrets + m.fromPowers;
        return nlohmann::ordered_json{{"minute", index + 1}, {"seconds", m.seconds}, {"earned", m.earned},
            {"fromTurrets", m.fromTurrets}, {"fromPowers", m.fromPowers}, {"other", m.earned > paid ? m.earned - paid : 0},
            {"spent", m.spent}, {"turretPrice", m.turretPrice}, {"turretsBought", m.turretsBought}, {"planet", m.planet},
            {"timeScale", m.seconds > 0.0 ? m.gameSeconds / m.seconds : 0.0}, {"nothingToDoSeconds", m.nothingToDoSeconds}};
    };
    nlohmann::ordered_json minutes = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < m_minutes.size(); ++i) minutes.push_back(record(m_minutes[i], i));
    // The minute under way when the run stopped, once it holds a second of play.
    if (m_current.seconds >= 1.0 && Nimbo::Session::isInitialized()) {
        // Works on a copy because Write is const and the minute may still go on. Price and planet
        // are read from the session's save, which is why the session has to be up.
        Minute last = m_current;
        last.turretPrice = NextTurretPrice();
        last.planet = Nimbo::Session::datas().CurrentPlanetIndex();
        minutes.push_back(record(last, m_minutes.size()));
    }
    r["minutes"] = minutes;
    r["nothingToDo"] = {{"longestFirst10Min", m_longestIdle.first10Min}, {"longestFirstHour", m_longestIdle.firstHour},
        {"longest", m_longestIdle.whole}};

    nlohmann::ordered_json byPlanet = nlohmann::ordered_json::array();
    for (const Boss& b : m_bosses) {
        // Stays null for a boss whose first fight has not ended, which keeps it apart from a
        // failed one.
        nlohmann::ordered_json firstTry = nullptr;
        if (b.firstTryWon) firstTry = *b.firstTryWon ? "won" : "failed";
        byPlanet.push_back({{"planet", b.planet}, {"fights", b.fights}, {"firstFightSeconds", b.firstFightSeconds},
            {"firstTry", firstTry}, {"wonSeconds", b.wonSeconds ? nlohmann::ordered_json(*b.wonSeconds) : nullptr}});
    }
    r["bosses"] = {{"fought", m_fought}, {"won", m_won}, {"failed", m_failed}, {"revived", m_revived}, {"byPlanet", byPlanet}};

    nlohmann::ordered_json wins = nlohmann::ordered_json::array();
    // rewardMinutes gives the reward as minutes of income at the time of the win: 900 at 300 a
    // minute is 3. Without income it is written as 0 to avoid dividing by zero.
    for (const Win& w : m_wins)
        wins.push_back({{"planet", w.planet}, {"loopSeconds", w.loopSeconds}, {"reward", w.reward},
            {"incomePerMinute", w.incomePerMinute},
            {"rewardMinutes", w.incomePerMinute > 0.0 ? static_cast<double>(w.reward) / w.incomePerMinute : 0.0}});
    r["wins"] = wins;

    nlohmann::ordered_json offline = nlohmann::ordered_json::array();
    for (const Offline& o : m_offline)
        offline.push_back({{"amount", o.amount}, {"secondsAway", o.secondsAway}, {"secondsPaid", o.secondsPaid}});
    r["offlineEarnings"] = offline;
}

} // namespace Nimbo
