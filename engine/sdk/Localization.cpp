/*
 * Looks texts up in a two-level map, language first and then term, held with the current language
 * in ContextState. Changes to the current language or its texts raise onLocalizeEvent. An enabled
 * LocalizedText subscribes to that event and writes the text it looks up to the ui::Text on its
 * node, so labels follow changes without polling.
 */
#include "engine/sdk/Localization.h"

#include <map>

#include "engine/core/ContextState.h"
#include "engine/core/Node.h"
#include "engine/uikit/Text.h"

namespace engine::sdk {

namespace {
struct Store {
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> languages;
    std::string current = Localization::kDefaultLanguage;
};

Store& TheStore()
{
    return ContextState::State<Store>();
}

// The result points into the store, where a later AddTranslations can change the text, so
// GetTranslation copies it at once.
const std::string* Find(std::string_view term)
{
    const Store& s = TheStore();
    const auto language = s.languages.find(s.current);
    if (language == s.languages.end()) return nullptr;
    const auto text = language->second.find(term);
    return text == language->second.end() ? nullptr : &text->second;
}
} // namespace

namespace Localization {

void AddTranslations(std::string_view language, const Translations& translations)
{
    auto& texts = TheStore().languages[std::string(language)];
    for (const auto& [term, text] : translations) texts[term] = text;
    if (language == TheStore().current) onLocalizeEvent.Invoke();
}

void SetLanguage(std::string_view language)
{
    if (language == TheStore().current) return;
    TheStore().current = std::string(language);
    onLocalizeEvent.Invoke();
}

const std::string& CurrentLanguage() { return TheStore().current; }

bool HasTranslation(std::string_view term) { return Find(term) != nullptr; }

std::string GetTranslation(std::string_view term)
{
    const std::string* text = Find(term);
    return text ? *text : std::string(term);
}

} // namespace Localization

void LocalizedText::SetTerm(std::string term)
{
    m_term = std::move(term);
    // A disabled label only stores the term, because OnEnable applies it later.
    if (isActiveAndEnabled()) Apply();
}

void LocalizedText::OnEnable()
{
    m_changed = Localization::onLocalizeEvent.Subscribe([this] { Apply(); });
    // Changes raised while the label was disabled did not reach it, so it catches up here.
    Apply();
}

void LocalizedText::OnDisable() { m_changed.Unsubscribe(); }

void LocalizedText::Apply()
{
    if (m_term.empty()) return;
    if (auto* label = GetComponent<ui::Text>()) label->text(Localization::GetTranslation(m_term));
}

} // namespace engine::sdk
