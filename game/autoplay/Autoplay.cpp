#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/uikit/EventData.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/UiSystem.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/GoalTracker.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/save/GameDatas.h"
#include "game/session/Rebirth.h"
#include "game/ui/ProgressBarUpgrader.h"
#include "game/ui/PushButton.h"
#include "game/screens/GamePanel.h"
#include "game/screens/GoalsPopup.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/UpgradeContainer.h"

namespace Nimbo::Autoplay {
namespace {
using engine::platform::InputDriver;
using Scene::MainScene::UI::GamePanel;

constexpr std::array<std::string_view, 4> kPowers = {
    "MeteoriteButton", "NukeButton", "MeteoriteRainButton", "LightningButton"};
constexpr std::array<std::string_view, 3> kBoosts = {
    "FireRateMultRVButton", "AutoClickRVButton", "MoneyMultRVButton"};
constexpr std::array<std::string_view, 3> kWinCollect = {"FiveFoldCollectBtn", "NormalCollectBtn", "NoThanksBtn"};
constexpr std::array<std::string_view, 4> kCards = {"MoneyPerHitCard", "FireRateCard", "TapBoostCard", "OfflineCapCard"};
// A few things a visit, so the money mostly goes on turrets.
constexpr int kPurchasesPerVisit = 3;
constexpr int kPowerRows = 5;
// Thoughts on the main panel, then in the shop, before the bot gives up
// buying and starts the level, whatever the screens do.
constexpr int kPatience = 20;

// Popups over play and the buttons that answer them, the preferred first: a
// lost boss is retried when that is free, else revived by video when one is
// offered, and the money earned
// while away is doubled by one.
struct PopupAnswer {
    std::string_view popup;
    std::array<std::string_view, 4> buttons;
};
constexpr std::array<PopupAnswer, 6> kPopups = {{
    {"TurretUnlockPopup", {"CloseButton"}},
    {"ItemUnlockPopup", {"CloseButton"}},
    {"LosePopup", {"FreeRetryBtn", "FakeRVBtn", "NextOrCollectBtn", "NoThanksBtn"}},
    {"RatingPopup", {"NoLikeButton"}},
    {"LeaveGamePopup", {"DeclineButton"}},
    {"OfflineEarningPopup", {"OfflineDoubleBtn", "OfflineCollectBtn"}},
}};

bool Playing()
{
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->level()) return false;
    return gm->inPlay();
}

// What the next turret costs: the price the HUD's button shows.
std::uint64_t TurretPrice()
{
    return static_cast<std::uint64_t>(GamePanel::TurretPrice(Session::datas().nbrOfMergeObjectSpawned()));
}

// A purchase takes at most half the money, so play goes on with the rest.
bool CanSpare(std::uint64_t price)
{
    return price <= Session::datas().GetCurrencyValue("Soft") / 2;
}

// The first content type whose random unlock the bot can afford.
std::optional<UnlockableContentType> AffordableShopType()
{
    using Scene::MainScene::UI::ShopPanel;
    GameDatas& d = Session::datas();
    for (const auto& info : Session::assets().unlockableContentInfoArray) {
        const UnlockableContentType type = info.unlockableContentType;
        if (d.RandomUnlockableContentRemainingCount(type) > 0 && CanSpare(ShopPanel::RandomPrice(static_cast<int>(type))))
            return type;
    }
    return std::nullopt;
}

bool Interactable(engine::Node* node)
{
    const auto* s = node->GetComponent<engine::ui::Selectable>();
    return !s || s->IsInteractable();
}

// A button with the video mark: pressing it plays a rewarded video.
bool PlaysVideo(engine::Node* node)
{
    const auto* button = node->GetComponent<UI::PushButton>();
    return button && button->AdButton();
}

double Now() { return engine::Time::unscaledTimeAsDouble(); }
} // namespace

Bot::Bot(engine::Engine& engine, std::uint64_t seed, Player player)
    : m_engine(engine), m_finger(engine), m_rng(seed), m_profile(player, seed), m_purchasesLeft(kPurchasesPerVisit)
{
    // After the finger's own hook, so a gesture chosen now starts next frame.
    m_hook = m_engine.AddHook(engine::Phase::EndOfFrame, [this] { Think(); });
}

Bot::~Bot() { m_engine.RemoveHook(m_hook); }

bool Bot::WouldWatchVideo() const { return m_profile.MayAskVideo(Now()); }


void Bot::Wait(int minFrames, int maxFrames)
{
    m_wait = std::uniform_int_distribution<int>(minFrames, maxFrames)(m_rng);
}

void Bot::Acted(int minFrames, int maxFrames)
{
    if (m_profile.isBot()) Wait(minFrames, maxFrames);
    else m_profile.Acted(Now());
}

void Bot::Looked(int minFrames, int maxFrames)
{
    if (m_profile.isBot()) Wait(minFrames, maxFrames);
    else m_profile.Looked(Now());
}

void Bot::TappedPlayfield(int minFrames, int maxFrames)
{
    if (m_profile.isBot()) Wait(minFrames, maxFrames);
    else m_profile.TappedPlayfield(Now());
}

// A person sits through the whole video, and does nothing while reacting or away.
bool Bot::PersonWaits(double now)
{
    const bool video = InputDriver::FindActive(m_engine, "EditorRewardedVideo") != nullptr;
    if (m_profile.Watching(video, now)) return true;
    return !video && !m_profile.Ready(now);
}

void Bot::Think()
{
    if (m_finger.busy()) return;
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    if (!m_profile.isBot() && PersonWaits(Now())) return;
    // The simulated video covers everything: watch it to the end.
    if (TapButtonUnder("EditorRewardedVideo", "Close")) return Acted(20, 40);
    for (const PopupAnswer& answer : kPopups)
        for (std::string_view button : answer.buttons)
            if (!button.empty() && TapButtonUnder(answer.popup, button)) return Acted(20, 40);
    if (InputDriver::FindActive(m_engine, "WinPanel")) {
        if (TapFirst(kWinCollect)) {
            m_purchasesLeft = kPurchasesPerVisit;
            m_shopVisited = false;
            m_popupVisited = false;
            m_goalsVisited = false;
            m_patience = 0;
            return Acted(60, 90);
        }
        return Looked(5, 10);
    }
    if (InputDriver::FindActive(m_engine, "GamePanel") && Playing()) {
        if (!Play()) Looked(2, 4);
        return;
    }
    if (GameManager::levelLoaded && Spend()) return Acted(20, 40);
    // A player waits for the level to be there before starting it.
    if (GameManager::levelLoaded && TapButton("StartBtn")) return Acted(30, 60);
    Looked(5, 10);
}

bool Bot::TapButton(std::string_view name) { return TapNode(InputDriver::FindActive(m_engine, name)); }

bool Bot::TapButtonUnder(std::string_view root, std::string_view name)
{
    engine::Node* screen = InputDriver::FindActive(m_engine, root);
    return TapNode(screen ? screen->FindInDescendants(name) : nullptr);
}

// A person passes a video button by once the budget is spent, and keeps the
// last video for a boost.
bool Bot::TapNode(engine::Node* node)
{
    return node && Interactable(node) && (!PlaysVideo(node) || WouldWatch(*node)) && m_finger.Tap(node);
}

bool Bot::WouldWatch(const engine::Node& button) const
{
    const bool boost = std::find(kBoosts.begin(), kBoosts.end(), button.name()) != kBoosts.end();
    return boost ? m_profile.MayAskVideo(Now()) : m_profile.MaySpareVideo(Now());
}

bool Bot::TapFirst(std::span<const std::string_view> names)
{
    for (std::string_view name : names)
        if (TapButton(name)) return true;
    return false;
}

bool Bot::Play()
{
    // A person takes a boost as soon as one is ready and a video is left: a
    // rare video is worth more than the next buy, which would always come first.
    if (!m_profile.isBot() && m_profile.MayAskVideo(Now()) && TapFirst(kBoosts)) {
        Acted(10, 20);
        return true;
    }
    if (TryMerge() || TryBuy() || TapFirst(kPowers)) {
        Acted(1, 3);
        return true;
    }
    if (TapFirst(kBoosts)) {
        Acted(10, 20);
        return true;
    }
    if (!m_profile.MayTapPlayfield(Now()) || !TapPlayfield()) return false;
    TappedPlayfield(0, 2);
    return true;
}

bool Bot::TryMerge()
{
    const MergeArea* area = GameManager::Instance()->mergeArea;
    if (!area) return false;
    const int top = static_cast<int>(Session::assets().mergeObjects.size());
    const auto& tiles = area->SpawnTiles();
    // The lowest pair first, as a player clears the new arrivals before building up.
    const MergeTile* from = nullptr;
    const MergeTile* to = nullptr;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const MergeTile* a = tiles[i];
        if (!a->currentObject || a->currentMergeLevel >= top) continue;
        if (from && a->currentMergeLevel >= from->currentMergeLevel) continue;
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j]->currentObject && tiles[j]->currentMergeLevel == a->currentMergeLevel) {
                from = a;
                to = tiles[j];
                break;
            }
    }
    return from && m_finger.DragWorld(from->node()->position(), to->node()->position());
}

bool Bot::TryBuy()
{
    const GameManager* gm = GameManager::Instance();
    if (!gm->mergeArea || gm->mergeArea->AvailableSpawnTiles().empty() || !gm->level()->canInteractWithMap) return false;
    return Session::datas().GetCurrencyValue("Soft") >= TurretPrice() && TapButton("NeedNewTurretButton");
}

// The main panel between levels: the shop once, the powers once, cards,
// then nothing (START).
// True while the bot is busy there, buying or waiting for a button to take taps.
bool Bot::Spend()
{
    if (InputDriver::FindActive(m_engine, "ShopPanel")) return Shop();
    if (InputDriver::FindActive(m_engine, "UpgradePopup")) return UpgradePowers();
    if (InputDriver::FindActive(m_engine, "GoalsPopup")) return ClaimGoals();
    if (InputDriver::FindActive(m_engine, "RebirthPopup") || InputDriver::FindActive(m_engine, "RebirthConfirmPopup"))
        return RebirthScreens();
    if (WantsRebirthScreen() && TapButton("RebirthBtn")) return true;
    if (m_purchasesLeft <= 0 || !InputDriver::TapPoint(InputDriver::FindActive(m_engine, "StartBtn"))) return false;
    if (++m_patience <= kPatience) {
        if (!m_goalsVisited && GoalTracker::Book().Claimable() > 0 && TapButton("GoalsBtn")) {
            m_goalsVisited = true;
            m_goalPagesLeft = 2;
            m_patience = 0;
            return true;
        }
        if (!m_shopVisited && AffordableShopType()) {
            if (TapButton("ShopBtn")) {
                m_shopVisited = true;
                m_leavingShop = false;
                m_patience = 0;
            }
            return true;
        }
        if (!m_popupVisited && TapButton("UpgradePopupBtn")) {
            m_popupVisited = true;
            m_leavingPopup = false;
            m_patience = 0;
            return true;
        }
        if (BuyCard()) return true;
    }
    m_purchasesLeft = 0;
    return false;
}

// The cheapest card its money button offers, videos left for later; true
// when there is one, tapped or still coming in.
bool Bot::BuyCard()
{
    const GameDatas& d = Session::datas();
    engine::Node* best = nullptr;
    std::uint64_t bestPrice = 0;
    for (std::string_view name : kCards) {
        engine::Node* card = InputDriver::FindActive(m_engine, name);
        const auto* upgrade = card ? card->GetComponent<UpgradeContainer>() : nullptr;
        engine::Node* button = card ? card->FindInDescendants("ClassicBtn") : nullptr;
        if (!upgrade || !button || !button->activeInHierarchy()) continue;
        const std::uint64_t price = d.GetCurrentUpgradePrice(upgrade->m_upgradeIndex);
        if (CanSpare(price) && (!best || price < bestPrice)) {
            best = button;
            bestPrice = price;
        }
    }
    if (!best) return false;
    if (Interactable(best) && m_finger.Tap(best)) --m_purchasesLeft;
    return true;
}

// In the shop: one random unlock of an affordable type (it equips the
// item), then home. The bot leaves after a while whatever the shop does.
bool Bot::Shop()
{
    engine::Node* root = InputDriver::FindActive(m_engine, "ShopPanel");
    const auto* shop = root->GetComponent<Scene::MainScene::UI::ShopPanel>();
    if (!shop) return false;
    if (!m_leavingShop && m_purchasesLeft > 0 && ++m_patience <= kPatience) {
        if (!shop->CanClick()) return true;
        if (const auto type = AffordableShopType()) {
            const std::string name = ToString(*type);
            if (shop->currentTabIndex() != static_cast<int>(*type)) TapButtonUnder("ShopPanel", "ShopTabBtn_" + name);
            else if (TapButtonUnder("ShopPanel", "Shop_UnlockRndBtn_" + name)) {
                --m_purchasesLeft;
                m_leavingShop = true;
            }
            return true;
        }
    }
    m_leavingShop = true;
    // Clicks wait out the unlock; a hiding shop takes none, so one tap home is enough.
    if (shop->CanClick() && TapButtonUnder("ShopPanel", "HomeBtn")) m_patience = 0;
    return true;
}

// In the powers' popup: the cheapest row its money button offers, then close.
bool Bot::UpgradePowers()
{
    engine::Node* root = InputDriver::FindActive(m_engine, "UpgradePopup");
    if (!m_leavingPopup && m_purchasesLeft > 0 && ++m_patience <= kPatience) {
        const UI::ProgressBarUpgrader* best = nullptr;
        engine::Node* button = nullptr;
        for (int i = 0; i < kPowerRows; ++i) {
            engine::Node* row = root->FindInDescendants("ProgressBarUpgrader" + std::to_string(i));
            const auto* upgrader = row ? row->GetComponent<UI::ProgressBarUpgrader>() : nullptr;
            engine::Node* money = row ? row->FindInDescendants("MoneyUpgradeButton") : nullptr;
            if (!upgrader || !money || !money->activeInHierarchy() || !CanSpare(upgrader->UpgradePrice())) continue;
            if (!best || upgrader->UpgradePrice() < best->UpgradePrice()) {
                best = upgrader;
                button = money;
            }
        }
        if (best) {
            if (best->CanClick() && Interactable(button) && m_finger.Tap(button)) {
                --m_purchasesLeft;
                m_leavingPopup = true;
            }
            return true;
        }
    }
    m_leavingPopup = true;
    if (TapButtonUnder("UpgradePopup", "CloseButton")) m_patience = 0;
    return true;
}

// In the goals popup: every CLAIM on the page, then on the other page, then close.
bool Bot::ClaimGoals()
{
    engine::Node* root = InputDriver::FindActive(m_engine, "GoalsPopup");
    const auto* popup = root->GetComponent<Scene::MainScene::UI::GoalsPopup>();
    if (!popup || !popup->CanClick()) return true;
    if (++m_patience <= kPatience) {
        const auto& rows = popup->showingMissions() ? popup->m_missionRows : popup->m_tierRows;
        for (const auto& row : rows)
            if (row.claim && row.claim->node()->activeInHierarchy() && TapNode(row.claim->node())) return true;
        const char* other = popup->showingMissions() ? "AchievementsTab" : "MissionsTab";
        if (m_goalPagesLeft > 1 && TapButtonUnder("GoalsPopup", other)) {
            --m_goalPagesLeft;
            return true;
        }
    }
    if (TapButtonUnder("GoalsPopup", "CloseButton")) m_patience = 0;
    return true;
}

namespace {
// The cheapest perk the Shards in hand pay for.
std::optional<std::size_t> AffordablePerk()
{
    const GameDatas& d = Session::datas();
    const std::uint64_t shards = d.GetCurrencyValue(Rebirth::kShards);
    std::optional<std::size_t> best;
    std::uint64_t bestCost = 0;
    const auto& perks = Rebirth::Perks();
    for (std::size_t i = 0; i < perks.size(); ++i) {
        const std::uint64_t cost = Rebirth::Cost(d, perks[i].perk);
        if (cost > 0 && cost <= shards && (!best || cost < bestCost)) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}
} // namespace

bool Bot::WantsRebirthScreen() const { return Rebirth::WorthTaking(Session::datas()) || AffordablePerk().has_value(); }

// True while there: a button not yet taking taps is waited for.
bool Bot::RebirthScreens()
{
    const bool worth = Rebirth::WorthTaking(Session::datas());
    if (InputDriver::FindActive(m_engine, "RebirthConfirmPopup"))
        TapButtonUnder("RebirthConfirmPopup", worth ? "RebirthConfirmBtn" : "RebirthCancelBtn");
    else if (const auto perk = AffordablePerk())
        TapButtonUnder("RebirthPopup", "PerkBuyBtn" + std::to_string(*perk));
    else
        TapButtonUnder("RebirthPopup", worth ? "RebirthAcceptBtn" : "CloseButton");
    return true;
}

bool Bot::TapPlayfield()
{
    const Planet* planet = GameManager::Instance()->level()->currentPlanet.get();
    if (!planet) return false;
    const auto centre = InputDriver::WorldToScreen(planet->node()->position());
    if (!centre) return false;
    // Somewhere on the planet, never twice on the same pixel.
    const float reach = 0.08f * InputDriver::ScreenSize().x;
    std::uniform_real_distribution<float> jitter(-reach, reach);
    const glm::vec2 at = *centre + glm::vec2(jitter(m_rng), jitter(m_rng));
    // Anywhere but on a control: a tap there would press it.
    if (const engine::ui::Graphic* top = engine::ui::UiSystem::Get().events().RaycastTop(at))
        if (engine::ui::GetEventHandler<engine::ui::IPointerClickHandler>(top->node())) return false;
    m_finger.TapScreen(at);
    return true;
}

} // namespace Nimbo::Autoplay
