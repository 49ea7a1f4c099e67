#pragma once
// Localization: the stand-in for the localization package. Texts are kept by
// term for each language; asking for a term gives its text in the current
// language, or the term itself when there is none, so a missing translation
// shows but is never empty. LocalizedText keeps a label on its term, also
// across a language change.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Text;
}

namespace engine::sdk {

namespace Localization {
using Translations = std::vector<std::pair<std::string, std::string>>; // term, text

inline constexpr const char* kDefaultLanguage = "English";

// Adds (or replaces) texts of a language; the labels follow when it is the current one.
void AddTranslations(std::string_view language, const Translations& translations);
void SetLanguage(std::string_view language);
const std::string& CurrentLanguage();
bool HasTranslation(std::string_view term);
// The term's text in the current language, else the term.
std::string GetTranslation(std::string_view term);

// Raised when the current language or its texts change.
inline Event<> onLocalizeEvent;
} // namespace Localization

// Shows the text of `term` on the Text of its node while enabled.
class LocalizedText : public Component {
public:
    const std::string& term() const { return m_term; }
    void SetTerm(std::string term);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    std::string m_term;
    Subscription m_changed;
};

} // namespace engine::sdk
