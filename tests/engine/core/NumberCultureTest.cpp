/*
 * Checks how a culture is picked from a language name and how it writes numbers: fixed decimals
 * with digit groups, a short general form, and plain integers. Each test looks its cultures up by
 * tag or language and compares the formatted text with a literal, so separators, rounding and
 * grouping are all checked in the one string.
 */
#include <gtest/gtest.h>

#include "engine/core/NumberCulture.h"

using engine::NumberCulture;

TEST(CoreNumberCulture, ChoiceByLanguageFallsBackToEnglish)
{
    EXPECT_EQ(NumberCulture::ForLanguage("French").name, "fr-FR");
    EXPECT_EQ(NumberCulture::ForLanguage("German").decimalSeparator, ",");
    EXPECT_EQ(NumberCulture::ForLanguage("Portuguese").name, "pt-BR");
    EXPECT_NE(NumberCulture::ForLanguage("Unknown").englishName.find("English"), std::string_view::npos);
    EXPECT_NE(NumberCulture::ForLanguage("Klingon").englishName.find("English"), std::string_view::npos);
    const auto cultures = NumberCulture::SpecificCultures();
    // Strictly less, so the list must be sorted by name and hold no name twice.
    for (std::size_t i = 1; i < cultures.size(); ++i) EXPECT_LT(cultures[i - 1].name, cultures[i].name);
}

TEST(CoreNumberCulture, NumberFormatGroupsAndRounds)
{
    const NumberCulture& en = *NumberCulture::Find("en-US");
    const NumberCulture& de = *NumberCulture::Find("de-DE");
    const NumberCulture& hi = *NumberCulture::Find("hi-IN");
    struct Case {
        const NumberCulture& culture;
        double value;
        int decimals;
        const char* expected;
    };
    // 999.995 carries through every nine and opens a new group, -0.001 loses its sign once it
    // rounds to zero, and hi-IN groups by two above the last three digits.
    const Case cases[] = {
        {en, 1.5, 2, "1.50"},
        {en, 1234567.891, 2, "1,234,567.89"},
        {en, 0.125, 2, "0.13"}, // midpoint away from zero
        {en, -0.125, 2, "-0.13"},
        {en, 999.995, 2, "1,000.00"},
        {en, -0.001, 2, "0.00"},
        {en, 12.0, 0, "12"},
        {de, 1234.5, 2, "1.234,50"},
        {hi, 12345678.0, 0, "1,23,45,678"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.culture.FormatNumber(c.value, c.decimals), c.expected) << c.value;
    EXPECT_EQ(en.FormatNumber(2.0), "2.00");
}

TEST(CoreNumberCulture, GeneralAndIntegerFormats)
{
    const NumberCulture& en = *NumberCulture::Find("en-US");
    const NumberCulture& fr = *NumberCulture::Find("fr-FR");
    EXPECT_EQ(en.FormatGeneral(1.23f), "1.23");
    EXPECT_EQ(en.FormatGeneral(1.5f), "1.5");
    EXPECT_EQ(en.FormatGeneral(1.f), "1");
    EXPECT_EQ(en.FormatGeneral(123.f), "123");
    EXPECT_EQ(en.FormatGeneral(-1.2f), "-1.2");
    EXPECT_EQ(en.FormatGeneral(0.0001f), "0.0001");
    // The general form turns to an exponent here, while 0.0001 above stays plain.
    EXPECT_EQ(en.FormatGeneral(1e7f), "1E+07");
    EXPECT_EQ(fr.FormatGeneral(12.3f), "12,3");
    EXPECT_EQ(en.FormatInteger(-999), "-999");
    // Integers get no group separator, even at six digits.
    EXPECT_EQ(fr.FormatInteger(123456), "123456");
}
