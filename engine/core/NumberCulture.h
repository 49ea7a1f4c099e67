#pragma once
// NumberCulture: how numbers are written for the player's language: decimal
// and group separators, group sizes and the default number of decimals. A
// compact table covers the languages a phone reports; English is the fallback.
// The game chooses one at start-up and every money display formats through it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct NumberCulture {
    std::string_view name;        // "fr-FR"; empty for the invariant culture
    std::string_view englishName; // "French (France)"
    std::string_view decimalSeparator = ".";
    std::string_view groupSeparator = ",";
    int groupSize = 3;
    int secondaryGroupSize = 3; // groups left of the first one (2 for Indian grouping)
    int numberDecimalDigits = 2;
    std::string_view negativeSign = "-";

    static const NumberCulture& Invariant();
    // Specific (language and region) cultures, sorted by name.
    static std::span<const NumberCulture> SpecificCultures();
    static const NumberCulture* Find(std::string_view name);
    // The first culture whose English name contains the language name (for
    // example "French"), else the first English one.
    static const NumberCulture& ForLanguage(std::string_view languageName);

    // The culture money displays use (English until the game chooses one).
    static const NumberCulture& Current();
    static void SetCurrent(const NumberCulture& culture);

    // Digits and sign only, no group separators ("G" of an integer).
    std::string FormatInteger(std::int64_t value) const;
    // Shortest text that reads back as the same float, with this culture's
    // decimal separator ("G" of a float, for the magnitudes money shows).
    std::string FormatGeneral(float value) const;
    // Grouped, with a fixed number of decimals, midpoints away from zero ("N").
    std::string FormatNumber(double value, int decimals) const;
    std::string FormatNumber(double value) const { return FormatNumber(value, numberDecimalDigits); }
};

// The device's language as an English name ("French"), from the locale
// environment; "Unknown" when it names no language of the table.
std::string SystemLanguageName();

} // namespace engine
