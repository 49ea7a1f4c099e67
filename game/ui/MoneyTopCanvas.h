/*
 * Declares a bar reached through a weak static instance and fed by two subscriptions. Callers
 * address currencies by asset name, and the counters behind those names exist only after the
 * deferred setup has run, so lookups made earlier return null.
 */
#pragma once
// MoneyTopCanvas: the currency bar at the top of the screen. One counter per
// currency, kept in step with the save data; the landing target of flying
// currency.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "game/ui/AUITopCanvas.h"

namespace engine::ui {
class RectTransform;
class VerticalLayoutGroup;
}

namespace Nimbo::UI {
class CurrencyCounter;
class MoveAndFadeRect;
}

namespace Nimbo {

class MoneyTopCanvas : public UI::AUITopCanvas {
public:
    // Parent of the main counters; when null they are placed directly under this node. The right
    // rect does the same for secondary ones.
    engine::ui::RectTransform* m_leftLayoutRect = nullptr;
    engine::ui::RectTransform* m_rightLayoutRect = nullptr;
    engine::Template m_mainCounterTemplate;
    engine::Template m_secondaryCounterTemplate;
    engine::ui::VerticalLayoutGroup* m_mainVerticalLayout = nullptr;
    engine::ui::VerticalLayoutGroup* m_secondaryVerticalLayout = nullptr;
    UI::MoveAndFadeRect* m_secondaryGroup = nullptr;
    // Keyed by asset name and filled during setup. The pointers are plain references to components
    // living on nodes in the scene.
    std::map<std::string, UI::CurrencyCounter*> currencyCounterDictionary;
    bool m_allowLootVisible = true;

    static MoneyTopCanvas* Instance() { return s_instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    using UI::AUITopCanvas::Visible;
    void Visible(bool value) override;
    bool AllowLootVisible() const { return m_allowLootVisible; }
    void AllowLootVisible(bool value);
    void ShakeCurrencyDisplay(const std::string& _currencyType);
    // Null if no counter exists for the name, so callers must check before using it as a target.
    engine::Node* GetCurrencyIcon(const std::string& _currencyType) const;
    UI::CurrencyCounter* GetCounter(const std::string& _currencyType) const;

    void UpdateCurrencyDisplay(const std::string& name, std::uint64_t amount);
    void SetCurrencyInstant(const std::string& name, std::uint64_t amount);
    void UpdateAllCurrencies();

private:
    void Setup();
    void SetCurrencyVisibleState(const std::string& name);
    void UpdateSecondaryGroup();
    void RebuildLayouts();

    // Reassigned by each Awake, so the latest canvas to wake is the one returned.
    static inline engine::Weak<MoneyTopCanvas> s_instance;
    engine::Subscription m_currencyChange;
    engine::Subscription m_levelLoaded;
};

} // namespace Nimbo
