/*
 * Builds one counter per currency asset and keeps it in step with the player's balance. Setup runs
 * when the save data reports ready, fills a dictionary keyed by asset name, then subscribes to
 * currency changes and level loads. Later updates find their counter through GetCounter, so an
 * unknown name is ignored rather than an error. Main counters go in the left layout; secondary
 * ones go in the right, and their visibility decides whether the shared secondary group is shown.
 */
#include "game/ui/MoneyTopCanvas.h"

#include "engine/core/Node.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/LayoutGroup.h"
#include "engine/uikit/RectTransform.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameAssets.h"
#include "game/save/GameDatas.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FlyingCurrency.h"
#include "game/ui/MoveAndFadeRect.h"

namespace Nimbo {

void MoneyTopCanvas::Awake()
{
    s_instance.reset(this);
    // Held weakly because the callback may come after this canvas is destroyed.
    GameDatas::RegisterOnInitializedCallback([weak = engine::Weak<MoneyTopCanvas>(this)] {
        if (MoneyTopCanvas* self = weak.get()) self->Setup();
    });
}

void MoneyTopCanvas::OnDestroy()
{
    m_currencyChange.Unsubscribe();
    m_levelLoaded.Unsubscribe();
}

void MoneyTopCanvas::Setup()
{
    if (!Session::isInitialized()) return;
    GameAssets& assets = Session::assets();
    GameDatas& datas = Session::datas();
    // Only the first entry of the main list may become the flying currency's target. A null or
    // already built first entry uses up the flag, so the second asset does not take its place.
    bool first = true;
    for (const auto& asset : assets.mainCurrencyAssetList) {
        if (!asset || currencyCounterDictionary.count(asset->name())) {
            first = false;
            continue;
        }
        auto* counter = engine::Instantiate<UI::CurrencyCounter>(m_mainCounterTemplate, m_leftLayoutRect ? m_leftLayoutRect->node() : node());
        if (!counter) continue;
        counter->SetType(asset);
        if (first)
            if (auto* pool = UI::UIToUIFlyingElementPool::Instance())
                pool->uiTarget = counter->m_iconRect ? counter->m_iconRect->node() : counter->node();
        first = false;
        counter->SetVisible(false, true);
        // Stored before SetCurrencyInstant, which looks the counter up by name and would do
        // nothing if it were missing.
        currencyCounterDictionary[asset->name()] = counter;
        SetCurrencyInstant(asset->name(), datas.GetCurrencyValue(asset->name()));
        counter->node()->SetName(asset->name() + "_Currency_Counter");
    }
    for (const auto& asset : assets.secondaryCurrencyAssetList) {
        // The dictionary is shared by both lists, so an asset already listed as main gets no
        // second counter here, and running Setup again builds no duplicates.
        if (!asset || currencyCounterDictionary.count(asset->name())) continue;
        auto* counter =
            engine::Instantiate<UI::CurrencyCounter>(m_secondaryCounterTemplate, m_rightLayoutRect ? m_rightLayoutRect->node() : node());
        if (!counter) continue;
        // A secondary counter reports its visibility changes so the group can follow them.
        counter->onSetVisible = [this] { UpdateSecondaryGroup(); };
        counter->SetType(asset);
        counter->node()->SetActive(false);
        currencyCounterDictionary[asset->name()] = counter;
        SetCurrencyInstant(asset->name(), datas.GetCurrencyValue(asset->name()));
        counter->node()->SetName(asset->name() + "_Currency_Counter");
    }
    m_currencyChange = Session::onCurrencyChange.Subscribe(
        [this](const std::string& name, std::uint64_t amount) { UpdateCurrencyDisplay(name, amount); });
    m_levelLoaded = GameFlow::onLevelLoaded.Subscribe([this] { UpdateAllCurrencies(); });
    if (m_secondaryGroup) m_secondaryGroup->SetVisible(false, true);
    UpdateSecondaryGroup();
    RebuildLayouts();
}

void MoneyTopCanvas::RebuildLayouts()
{
    if (m_mainVerticalLayout) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(m_mainVerticalLayout->GetComponent<engine::ui::RectTransform>());
    if (m_secondaryVerticalLayout)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(m_secondaryVerticalLayout->GetComponent<engine::ui::RectTransform>());
}

// A counter shows only while the canvas is visible and the name is still a known currency asset;
// either one failing hides it.
void MoneyTopCanvas::SetCurrencyVisibleState(const std::string& name)
{
    UI::CurrencyCounter* counter = GetCounter(name);
    if (!counter) return;
    const bool known = Session::isInitialized() && Session::assets().GetCurrencyAsset(name) != nullptr;
    counter->SetVisible(m_visible && known, false);
}

void MoneyTopCanvas::Visible(bool value)
{
    m_visible = value;
    for (const auto& [name, counter] : currencyCounterDictionary) SetCurrencyVisibleState(name);
}

// Used for live changes; Setup and level loads use SetCurrencyInstant instead. The layout is
// rebuilt after the new amount is handed over, so that it measures the updated counter.
void MoneyTopCanvas::UpdateCurrencyDisplay(const std::string& name, std::uint64_t amount)
{
    UI::CurrencyCounter* counter = GetCounter(name);
    if (!counter) return;
    SetCurrencyVisibleState(name);
    counter->UpdateDisplay(amount);
    if (counter->m_rectTfm) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(counter->m_rectTfm);
}

void MoneyTopCanvas::SetCurrencyInstant(const std::string& name, std::uint64_t amount)
{
    UI::CurrencyCounter* counter = GetCounter(name);
    if (!counter) return;
    SetCurrencyVisibleState(name);
    counter->SetCurrencyInstant(static_cast<double>(amount));
    if (counter->m_rectTfm) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(counter->m_rectTfm);
}

void MoneyTopCanvas::UpdateAllCurrencies()
{
    if (!Session::isInitialized()) return;
    for (const auto& [name, counter] : currencyCounterDictionary) SetCurrencyInstant(name, Session::datas().GetCurrencyValue(name));
}

// One visible secondary counter is enough to show the group; with none, it hides. Assets without a
// counter count as hidden.
void MoneyTopCanvas::UpdateSecondaryGroup()
{
    if (!m_secondaryGroup || !Session::isInitialized()) return;
    bool any = false;
    for (const auto& asset : Session::assets().secondaryCurrencyAssetList) {
        if (!asset) continue;
        if (UI::CurrencyCounter* c = GetCounter(asset->name()); c && c->isVisible) any = true;
    }
    m_secondaryGroup->SetVisible(any, false);
}

void MoneyTopCanvas::AllowLootVisible(bool value)
{
    m_allowLootVisible = value;
    // True does not force the group on: the counters still decide.
    if (value) UpdateSecondaryGroup();
    else if (m_secondaryGroup) m_secondaryGroup->SetVisible(false, false);
}

void MoneyTopCanvas::ShakeCurrencyDisplay(const std::string& _currencyType)
{
    if (UI::CurrencyCounter* c = GetCounter(_currencyType)) c->ShakeFx();
}

UI::CurrencyCounter* MoneyTopCanvas::GetCounter(const std::string& _currencyType) const
{
    auto it = currencyCounterDictionary.find(_currencyType);
    return it == currencyCounterDictionary.end() ? nullptr : it->second;
}

// Tries the icon's rect, then the icon itself, then the counter's own node, so null comes back
// only for a currency without a counter.
engine::Node* MoneyTopCanvas::GetCurrencyIcon(const std::string& _currencyType) const
{
    UI::CurrencyCounter* c = GetCounter(_currencyType);
    if (!c) return nullptr;
    if (c->m_iconRect) return c->m_iconRect->node();
    return c->currencyIcon() ? c->currencyIcon()->node() : c->node();
}

} // namespace Nimbo
