/*
 * Turns numbers into text with a culture's separators and negative sign, and finds cultures by
 * name or language. Lookups hand out entries of one constant table, and the current culture is a
 * bare global pointer that SetCurrent replaces without locking. FormatGeneral rearranges the
 * digits of FormatShortestScientific, while FormatNumber rounds decimal text itself and passes the
 * integer part through Group. SystemLanguageName reads the environment and returns an English name
 * that ForLanguage can take.
 */
#include "engine/core/NumberCulture.h"
#include "engine/core/FloatChars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// These separators are several bytes long in UTF-8, so code that places them must treat a
// separator as a string, not as one char.
constexpr std::string_view kNbsp = "\xC2\xA0";         // U+00A0
constexpr std::string_view kNarrowNbsp = "\xE2\x80\xAF"; // U+202F

// Fields not passed here, such as groupSize and negativeSign, keep the defaults of NumberCulture.
// secondary sizes the groups beyond the first from the right: with a first group of 3, a 2 gives
// 12,34,567.
constexpr NumberCulture C(std::string_view name, std::string_view english, std::string_view dec,
    std::string_view group, int secondary = 3)
{
    NumberCulture c;
    c.name = name;
    c.englishName = english;
    c.decimalSeparator = dec;
    c.groupSeparator = group;
    c.secondaryGroupSize = secondary;
    return c;
}

// Order matters: ForLanguage returns the first entry whose English name contains the language, so
// "Portuguese" gives pt-BR before pt-PT, and the two group digits differently.
const std::array kCultures = {
    C("ar-SA", "Arabic (Saudi Arabia)", ".", ","),
    C("bg-BG", "Bulgarian (Bulgaria)", ",", kNbsp),
    C("cs-CZ", "Czech (Czechia)", ",", kNbsp),
    C("da-DK", "Danish (Denmark)", ",", "."),
    C("de-DE", "German (Germany)", ",", "."),
    C("el-GR", "Greek (Greece)", ",", "."),
    C("en-AU", "English (Australia)", ".", ","),
    C("en-GB", "English (United Kingdom)", ".", ","),
    C("en-IN", "English (India)", ".", ",", 2),
    C("en-US", "English (United States)", ".", ","),
    C("es-ES", "Spanish (Spain)", ",", "."),
    C("es-MX", "Spanish (Mexico)", ".", ","),
    C("fi-FI", "Finnish (Finland)", ",", kNbsp),
    C("fr-FR", "French (France)", ",", kNarrowNbsp),
    C("he-IL", "Hebrew (Israel)", ".", ","),
    C("hi-IN", "Hindi (India)", ".", ",", 2),
    C("hu-HU", "Hungarian (Hungary)", ",", kNbsp),
    C("id-ID", "Indonesian (Indonesia)", ",", "."),
    C("it-IT", "Italian (Italy)", ",", "."),
    C("ja-JP", "Japanese (Japan)", ".", ","),
    C("ko-KR", "Korean (Korea)", ".", ","),
    C("ms-MY", "Malay (Malaysia)", ".", ","),
    C("nb-NO", "Norwegian Bokm\xC3\xA5l (Norway)", ",", kNbsp),
    C("nl-NL", "Dutch (Netherlands)", ",", "."),
    C("pl-PL", "Polish (Poland)", ",", kNbsp),
    C("pt-BR", "Portuguese (Brazil)", ",", "."),
    C("pt-PT", "Portuguese (Portugal)", ",", kNbsp),
    C("ro-RO", "Romanian (Romania)", ",", "."),
    C("ru-RU", "Russian (Russia)", ",", kNbsp),
    C("sk-SK", "Slovak (Slovakia)", ",", kNbsp),
    C("sv-SE", "Swedish (Sweden)", ",", kNbsp),
    C("th-TH", "Thai (Thailand)", ".", ","),
    C("tr-TR", "Turkish (Turkey)", ",", "."),
    C("uk-UA", "Ukrainian (Ukraine)", ",", kNbsp),
    C("vi-VN", "Vietnamese (Vietnam)", ",", "."),
    C("zh-CN", "Chinese (Simplified, China)", ".", ","),
    C("zh-TW", "Chinese (Traditional, Taiwan)", ".", ","),
};

struct Language {
    std::string_view code;
    std::string_view name;
};

// The codes are matched exactly against the start of a locale name. The names must also occur in
// the English names of kCultures for ForLanguage to find them; "nb" and "no" share one name for
// that reason.
const std::array kLanguages = {
    Language{"ar", "Arabic"}, Language{"bg", "Bulgarian"}, Language{"cs", "Czech"}, Language{"da", "Danish"},
    Language{"de", "German"}, Language{"el", "Greek"}, Language{"en", "English"}, Language{"es", "Spanish"},
    Language{"fi", "Finnish"}, Language{"fr", "French"}, Language{"he", "Hebrew"}, Language{"hi", "Hindi"},
    Language{"hu", "Hungarian"}, Language{"id", "Indonesian"}, Language{"it", "Italian"}, Language{"ja", "Japanese"},
    Language{"ko", "Korean"}, Language{"ms", "Malay"}, Language{"nb", "Norwegian"}, Language{"no", "Norwegian"},
    Language{"nl", "Dutch"}, Language{"pl", "Polish"}, Language{"pt", "Portuguese"}, Language{"ro", "Romanian"},
    Language{"ru", "Russian"}, Language{"sk", "Slovak"}, Language{"sv", "Swedish"}, Language{"th", "Thai"},
    Language{"tr", "Turkish"}, Language{"uk", "Ukrainian"}, Language{"vi", "Vietnamese"}, Language{"zh", "Chinese"},
};

constexpr NumberCulture MakeInvariant()
{
    NumberCulture c;
    c.englishName = "Invariant Language (Invariant Country)";
    return c;
}
const NumberCulture kInvariant = MakeInvariant();

// Null until SetCurrent is called, and not owned.
const NumberCulture* g_current = nullptr;

// Inserts group separators into a run of integer digits.
std::string Group(std::string_view digits, const NumberCulture& c)
{
    // A group size of zero or less turns grouping off.
    if (c.groupSize <= 0) return std::string(digits);
    std::string out;
    const auto n = static_cast<int>(digits.size());
    // Split positions counted from the right: groupSize, then secondaryGroupSize.
    int next = c.groupSize;
    const int step = c.secondaryGroupSize > 0 ? c.secondaryGroupSize : c.groupSize;
    // Groups are counted from the right, so the text is built backwards and turned round at the
    // end. With sizes 3 and 2, 1234567 gets separators after 3 and 5 digits and becomes 12,34,567.
    std::string reversed;
    for (int i = 0; i < n; ++i) {
        if (i == next) {
            // The separator goes in backwards too, so the final reversal restores its byte order;
            // a multi-byte one would otherwise come out as broken UTF-8.
            reversed.append(c.groupSeparator.rbegin(), c.groupSeparator.rend());
            next += step;
        }
        reversed.push_back(digits[static_cast<std::size_t>(n - 1 - i)]);
    }
    out.assign(reversed.rbegin(), reversed.rend());
    return out;
}

} // namespace

const NumberCulture& NumberCulture::Invariant() { return kInvariant; }

std::span<const NumberCulture> NumberCulture::SpecificCultures() { return kCultures; }

// The match is exact and case-sensitive; an unlisted name gives null.
const NumberCulture* NumberCulture::Find(std::string_view name)
{
    for (const auto& c : kCultures)
        if (c.name == name) return &c;
    return nullptr;
}

const NumberCulture& NumberCulture::ForLanguage(std::string_view languageName)
{
    // An empty name is found in every string and would select the first entry, so it goes straight
    // to the English fallback.
    if (!languageName.empty())
        for (const auto& c : kCultures)
            if (c.englishName.find(languageName) != std::string_view::npos) return c;
    // Names that match nothing, such as the "Unknown" of SystemLanguageName, end up with the first
    // English entry.
    for (const auto& c : kCultures)
        if (c.englishName.find("English") != std::string_view::npos) return c;
    return kInvariant;
}

const NumberCulture& NumberCulture::Current() { return g_current ? *g_current : ForLanguage("English"); }

// Only the address is kept, so the culture must outlive its use as the current one; entries of the
// table do.
void NumberCulture::SetCurrent(const NumberCulture& culture) { g_current = &culture; }

// No grouping is applied. The minus is cut from the text rather than the value negated, because
// the lowest 64-bit integer has no positive counterpart.
std::string NumberCulture::FormatInteger(std::int64_t value) const
{
    std::string digits = std::to_string(value);
    if (value < 0) return std::string(negativeSign) + digits.substr(1);
    return digits;
}

std::string NumberCulture::FormatGeneral(float value) const
{
    // Non-finite values leave first, since the steps below depend on finding an 'e' in the text.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? std::string(negativeSign) + "Infinity" : "Infinity";
    // Shortest round-trip digits, then placed like .NET's "G" for a float:
    // positional for exponents -5..6, scientific otherwise.
    char buf[64];
    char* end = FormatShortestScientific(buf, value);
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const bool negative = !sci.empty() && sci[0] == '-';
    if (negative) sci.remove_prefix(1);
    // 1234.5 arrives as 1.2345e+03 and is split into digits 12345 and exponent 3. The point then
    // goes after exponent + 1 = 4 digits.
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char ch : sci.substr(0, e))
        if (ch != '.') digits.push_back(ch);
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") exponent = 0;

    std::string out;
    if (exponent >= -5 && exponent < 7) {
        if (exponent < 0) {
            // 0.00012 has digits 12 and exponent -4, so three zeros go between the separator and
            // the digits.
            out = "0" + std::string(decimalSeparator) + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto intLen = static_cast<std::size_t>(exponent + 1);
            if (digits.size() <= intLen) {
                // Whole numbers lose their trailing zeros in the digits and get them back here:
                // 1500 is 15 with exponent 3, padded to four places.
                out = digits + std::string(intLen - digits.size(), '0');
            } else {
                out = digits.substr(0, intLen) + std::string(decimalSeparator) + digits.substr(intLen);
            }
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += std::string(decimalSeparator) + digits.substr(1);
        char exp[16];
        // At least two exponent digits are written, so 1e7 reads 1E+07. The exponent's sign is
        // plain ASCII whatever the culture's negativeSign is.
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    }
    // Negative zero prints without a sign.
    return negative && digits != "0" ? std::string(negativeSign) + out : out;
}

std::string NumberCulture::FormatNumber(double value, int decimals) const
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? std::string(negativeSign) + "Infinity" : "Infinity";
    // The upper limit also bounds the text to fit buf, so raising it means enlarging the buffer.
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    // Enough digits that the expansion of any float, and of ordinary doubles,
    // is exact up to the rounding position; then round half away from zero.
    const int extra = 30;
    const double magnitude = std::fabs(value);
    // At most 309 integer digits, the point and 50 decimals.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + extra, magnitude);
    const std::string text(buf);

    // The search expects the C library to write '.' as its decimal point, so the process's numeric
    // locale has to keep it.
    const std::size_t dot = text.find('.');
    std::string intPart = text.substr(0, dot);
    std::string frac = text.substr(dot + 1, static_cast<std::size_t>(decimals));
    // The first dropped digit alone decides: 0.125 at two decimals drops a 5 and becomes 0.13.
    const bool roundUp = text[dot + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        // Integer and fraction digits are joined so that a carry can cross the point. 9.99 at one
        // decimal gives 99, which turns to 00 and gains a leading 1; 100 is then split again as 10
        // and 0.
        std::string all = intPart + frac;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) all.insert(all.begin(), '1');
        else ++all[static_cast<std::size_t>(i)];
        // The split is counted from the right because the carry may have made the integer part one
        // digit longer.
        intPart = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
    // Tested after rounding, so that -0.004 at two decimals prints 0.00 with no sign.
    const bool zero = intPart.find_first_not_of('0') == std::string::npos &&
        frac.find_first_not_of('0') == std::string::npos;
    std::string out = Group(intPart, *this);
    if (decimals > 0) out += std::string(decimalSeparator) + frac;
    return value < 0 && !zero ? std::string(negativeSign) + out : out;
}

std::string SystemLanguageName()
{
    // The first variable that is set and not empty decides, even when its language is not in the
    // table; later ones are then not consulted.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view locale(v);
        // Territory, encoding and modifier are cut off: "pt_BR.UTF-8" leaves "pt".
        const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
        if (code == "C" || code == "POSIX") return "English";
        for (const auto& l : kLanguages)
            if (l.code == code) return std::string(l.name);
        return "Unknown";
    }
    return "English";
}

} // namespace engine
