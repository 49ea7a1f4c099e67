/*
 * Runs the rebirth screens: a popup that shows the Shards and sells perks, a confirmation that
 * carries the rebirth out, and a button that opens the first. All of them read the shared save
 * data from Session and leave the rules to Rebirth, so texts and button states are worked out
 * again from the save instead of being kept here. The rebirth itself happens only in the
 * confirmation's accept, where the order is perform, save, announce balances, reload the level,
 * refresh the main panel, notify listeners.
 */
#include "game/screens/RebirthPopup.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/uikit/Text.h"
#include "game/common/MathHelper.h"
#include "game/config/FeedbackFlags.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/save/GameDatas.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/MainPanel.h"
#include "game/session/GameFlow.h"
#include "game/session/Rebirth.h"
#include "game/session/Session.h"
#include "game/ui/ASceneManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Scene::MainScene::UI {
namespace {

std::string Amount(std::uint64_t value) { return MathHelper::ConvertToEngineeringNotation(value, 3, 3); }

std::string ShardsAmount(std::uint64_t value) { return Amount(value) + (value == 1 ? " SHARD" : " SHARDS"); }

std::string BonusLine(const GameDatas& d)
{
    // The bonuses follow the kShardsEarned balance, while perk prices are checked against kShards.
    const std::uint64_t earned = d.GetCurrencyValue(Rebirth::kShardsEarned);
    return "FOR EVER: +" + Amount(Rebirth::MoneyBonusPercent(earned)) + " % MONEY, +" +
           Amount(Rebirth::FireRateBonusPercent(earned)) + " % FIRE RATE";
}

// The gain on its own line, what it does under it.
std::string OfferLine(const GameDatas& d)
{
    if (Rebirth::Offered(d)) {
        std::string text = Rebirth::OfferText(d);
        // Breaks the line at the first colon only: "A: B" becomes "A:" with "B" under it. Text
        // without a colon and a space stays as it is.
        if (const auto colon = text.find(": "); colon != std::string::npos) text.replace(colon, 2, ":\n");
        return text;
    }
    // FirstPlanet is an index from 0, the text counts from 1.
    return "REBIRTH OPENS AT PLANET " + std::to_string(Rebirth::FirstPlanet() + 1);
}

Nimbo::UI::AUIManager* Manager()
{
    ASceneManager* scene = ASceneManager::Current();
    return scene ? scene->UI() : nullptr;
}

} // namespace

void RebirthPopup::Awake()
{
    AClosablePopup::Awake();
    if (m_rebirthButton) m_rebirthClick = m_rebirthButton->Subscribe([this] { OnRebirthClicked(); });
    // The row index is captured by value, so each button keeps its own perk. Rows without a button
    // are skipped but keep their place in the numbering.
    for (std::size_t i = 0; i < m_perkRows.size(); ++i)
        if (m_perkRows[i].buyButton)
            m_buyClicks[i] = m_perkRows[i].buyButton->Subscribe([this, i] { OnBuyClicked(static_cast<int>(i)); });
}

void RebirthPopup::OnEnable()
{
    AClosablePopup::OnEnable();
    Refresh();
}

// Rewrites every text and button state from the save. It runs on each opening and after each
// purchase attempt, since one purchase changes the balance that all the rows are checked against.
void RebirthPopup::Refresh()
{
    const GameDatas& d = Session::datas();
    if (m_shardsText) m_shardsText->text(ShardsAmount(d.GetCurrencyValue(Rebirth::kShards)));
    if (m_bonusText) m_bonusText->text(BonusLine(d));
    if (m_offerText) m_offerText->text(OfferLine(d));
    if (m_rebirthButton) m_rebirthButton->isInteractable(Rebirth::Offered(d));
    const auto& perks = Rebirth::Perks();
    // Stops at the shorter list, so a row without a perk, or a perk without a row, is left alone.
    for (std::size_t i = 0; i < m_perkRows.size() && i < perks.size(); ++i) {
        const PerkRow& row = m_perkRows[i];
        const Rebirth::Perk perk = perks[i].perk;
        const int level = Rebirth::Level(d, perk);
        if (row.title) row.title->text(std::string(perks[i].title) + "  " + std::to_string(level) + "/" + std::to_string(perks[i].maxLevel));
        // Below the top level the row shows what the next level gives; at the top it shows the
        // current effect. At level 2 of 5 it describes level 3.
        if (row.effect)
            row.effect->text(level < perks[i].maxLevel ? "NEXT: " + Rebirth::EffectText(perk, level + 1) : Rebirth::EffectText(perk, level));
        if (!row.buyButton) continue;
        // A cost of 0 is read as nothing left to buy: the button says MAX and is disabled, even
        // though any balance would cover 0.
        const std::uint64_t cost = Rebirth::Cost(d, perk);
        row.buyButton->TitleText(cost == 0 ? std::string("MAX") : ShardsAmount(cost));
        row.buyButton->isInteractable(cost > 0 && d.GetCurrencyValue(Rebirth::kShards) >= cost);
    }
}

void RebirthPopup::OnRebirthClicked()
{
    // The offer is checked again on the click, not just when the button was last refreshed.
    if (!CanClick() || !Rebirth::Offered(Session::datas())) return;
    Close(0.f, false);
    // Popups take turns: the confirmation opens once this one is gone.
    if (UIManager()) UIManager()->OpenPopup<RebirthConfirmPopup>();
}

void RebirthPopup::OnBuyClicked(int perkIndex)
{
    const auto& perks = Rebirth::Perks();
    if (!CanClick() || perkIndex < 0 || static_cast<std::size_t>(perkIndex) >= perks.size()) return;
    // Saves only when the purchase went through; the refresh runs either way.
    if (Rebirth::BuyPerk(Session::datas(), perks[static_cast<std::size_t>(perkIndex)].perk)) Session::SaveGameDatas();
    Refresh();
}

void RebirthConfirmPopup::Awake()
{
    AConfirmPopup::Awake();
    if (m_declineButton) m_declineClose = m_declineButton->Subscribe([this] { Close(0.f, false); });
}

void RebirthConfirmPopup::OnEnable()
{
    AConfirmPopup::OnEnable();
    if (m_offerText) m_offerText->text(OfferLine(Session::datas()));
}

void RebirthConfirmPopup::OnAcceptButtonPressed()
{
    // Accepting closes the popup, and CanClick guards against a second press performing another
    // rebirth.
    if (!CanClick()) return;
    AConfirmPopup::OnAcceptButtonPressed();
    Close(0.f, false);
    GameDatas& d = Session::datas();
    Rebirth::Outcome outcome;
    // When the rebirth is refused, the popup still closes, but nothing is saved, reloaded or
    // announced.
    if (!Rebirth::Perform(d, outcome)) return;
    // Written before anything else runs: a kill now keeps the Shards and the reset together.
    d.SaveDatas();
    // The counters hear of the new balances.
    for (const char* currency : {"Soft", Rebirth::kShards})
        Session::SetCurrency(currency, d.GetCurrencyValue(currency), FeedbackFlags::None);
    // The scene stays: the grid empties and the level loads again at planet 1.
    if (GameFlow* flow = GameFlow::Current()) {
        // The tiles are reset before the level is loaded, so the new run does not begin with the
        // old grid.
        if (flow->mergeArea)
            for (MergeTile* tile : flow->mergeArea->SpawnTiles()) tile->ResetTile();
        flow->SetTargetLevelAndLoadLevel();
    }
    if (Nimbo::UI::AUIManager* manager = UIManager())
        if (auto* home = manager->GetPanel<MainPanel>()) {
            home->UpdatePlayerInfos();
            if (home->m_levelProgressionContainer) home->m_levelProgressionContainer->UpdateProgress();
        }
    // Comes last, so listeners find the save written, the level load requested and the panel
    // refreshed.
    Rebirth::onRebirth.Invoke(outcome);
}

void RebirthButton::Awake()
{
    if (m_button) m_click = m_button->Subscribe([] {
        if (Nimbo::UI::AUIManager* manager = Manager()) manager->OpenPopup<RebirthPopup>();
    });
}

void RebirthButton::Update()
{
    // Update may run before the session is ready, and the save must not be read until then.
    if (!m_button || !Session::isInitialized()) return;
    const GameDatas& d = Session::datas();
    // 0 when no rebirth is offered or was ever taken, 2 when one is worth taking, 1 otherwise.
    const int shown = !(Rebirth::Offered(d) || Rebirth::Count(d) > 0) ? 0 : Rebirth::WorthTaking(d) ? 2 : 1;
    // The node and its mark are touched only on a change. Starting from -1 makes the first pass
    // always apply its state.
    if (shown == m_shown) return;
    m_shown = shown;
    m_button->node()->SetActive(shown > 0);
    // Hiding leaves the mark alone, because the next visible state sets or clears it anyway.
    if (shown == 2) m_button->ShowNotification("!");
    else if (shown == 1) m_button->HideNotification();
}

} // namespace Nimbo::Scene::MainScene::UI
