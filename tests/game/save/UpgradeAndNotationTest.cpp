/*
 * Pins how numbers are shortened for display and how upgrades are priced, valued and levelled. The
 * notation tests pass their culture in, so the same value can be checked with a point and with a
 * comma. The asset tests set the public fields of an UpgradeAsset directly and change them between
 * checks, so later expectations depend on the assignments above them. The last test adds the saved
 * record and the upgrade event, joining level and price.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/NumberCulture.h"
#include "game/common/MathHelper.h"
#include "game/save/UpgradeAsset.h"
#include "tests/game/save/SaveFixture.h"

using Nimbo::MathHelper;
using Nimbo::UpgradeAsset;

namespace {
// Dereferences the lookup at once, so both cultures must be known to NumberCulture.
const engine::NumberCulture& En() { return *engine::NumberCulture::Find("en-US"); }
const engine::NumberCulture& De() { return *engine::NumberCulture::Find("de-DE"); }
} // namespace

// With three digits asked for, 12345 becomes 12.3K and 123456 becomes 123K, while trailing zeros
// go, so 1500000000 is 1.5B. A minus sign uses up one place once a suffix is needed: 1234 gives
// 1.23K but -1234 gives -1.2K. The smallest signed value is included because its magnitude does
// not fit the signed type.
TEST(SaveMathHelper, EngineeringNotationTable)
{
    struct Case {
        std::int64_t value;
        const char* en;
        const char* de;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1K"},
        {1234, "1.23K", "1,23K"},
        {12345, "12.3K", "12,3K"},
        {123456, "123K", "123K"},
        {1234567, "1.23M", "1,23M"},
        {1500000000, "1.5B", "1,5B"},
        {-1234, "-1.2K", "-1,2K"},
        {-999, "-999", "-999"},
        {1000000000000, "1T", "1T"},
        {std::numeric_limits<std::int64_t>::max(), "9.22Qi", "9,22Qi"},
        {std::numeric_limits<std::int64_t>::min(), "-9.2Qi", "-9,2Qi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, En()), c.en) << c.value;
        EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, De()), c.de) << c.value;
    }
    // Balances are unsigned 64-bit and read up to their own limit.
    struct Unsigned {
        std::uint64_t value;
        const char* en;
    };
    // The third value is 2^63, the first that would turn negative if it passed through a signed
    // 64-bit integer.
    const Unsigned unsignedCases[] = {
        {1234, "1.23K"},
        {static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), "9.22Qi"},
        {static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1, "9.22Qi"},
        {12'345'678'901'234'567'890ull, "12.3Qi"},
        {std::numeric_limits<std::uint64_t>::max(), "18.4Qi"},
    };
    for (const auto& c : unsignedCases) EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 3, 3, En()), c.en) << c.value;
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(std::numeric_limits<std::uint64_t>::max(), 3, 3, De()), "18,4Qi");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(std::uint32_t{4'000'000'000u}, 3, 3, En()), "4B");
    // This float is 1.5 times 2^63, which it holds exactly: above the signed limit yet within the
    // unsigned one.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(13835058055282163712.f, 3, 3, En()), "13.8Qi");
    // Counters animate in doubles: whole values saturate at both ends.
    EXPECT_EQ(MathHelper::ConvertWholeToEngineeringNotation(1234.9, 3, 3, En()), "1.23K");
    EXPECT_EQ(MathHelper::ConvertWholeToEngineeringNotation(1.5e19, 3, 3, En()), "15Qi");
    // Too large for 64 bits, so it reads as the unsigned maximum; the negative case below stops at
    // the signed minimum instead.
    EXPECT_EQ(MathHelper::ConvertWholeToEngineeringNotation(1.0e300, 3, 3, En()), "18.4Qi");
    EXPECT_EQ(MathHelper::ConvertWholeToEngineeringNotation(-1.0e300, 3, 3, En()), "-9.2Qi");
    EXPECT_EQ(MathHelper::ConvertWholeToEngineeringNotation(std::numeric_limits<double>::quiet_NaN(), 3, 3, En()), "0");
    // A plain int argument has to pick an overload without a cast at the call.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234, 3, 3, En()), "1.23K");
}

// Small floats keep two decimals and are rounded, so 19.999 reads 20.00. From some point between
// that and 25.7 the fraction is cut instead, giving 25. The suffixed form cuts too: 12345.6 is
// 12.34K, where rounding would give 12.35K.
TEST(SaveMathHelper, FloatOverloadKeepsDecimalsBelowTheThreshold)
{
    struct Case {
        float value;
        const char* en;
    };
    const Case cases[] = {{1.5f, "1.50"}, {19.999f, "20.00"}, {25.7f, "25"}, {1234.9f, "1234"}, {12345.6f, "12.34K"}};
    for (const auto& c : cases) EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(c.value, 4, 2, En()), c.en) << c.value;
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1.5f, 4, 2, De()), "1,50");
    // With three digits 1234.5 already takes a suffix; with four, as in the table, 1234.9 stays a
    // plain 1234.
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1234.5f, 3, 3, En()), "1.23K");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(std::numeric_limits<float>::quiet_NaN(), 3, 3, En()), "0");
    EXPECT_EQ(MathHelper::ConvertToEngineeringNotation(1e30f, 3, 3, En()), "18.4Qi");
}

TEST(SaveUpgradeAsset, PriceRules)
{
    UpgradeAsset linear("Linear");
    linear.firstUpgradePrice = 10;
    linear.upgradePrice = 100;
    const std::uint64_t linearPrices[] = {10, 200, 300, 400};
    for (int level = 0; level < 4; ++level) EXPECT_EQ(linear.GetUpgradePrice(level), linearPrices[level]);

    // The value multiplier picks the rule, whatever the price multiplier says.
    linear.priceMultiplier = 3.f;
    EXPECT_EQ(linear.GetUpgradePrice(2), 300u);
    linear.upgradeValueMultiplier = 1.0000005f; // within one millionth of 1
    EXPECT_EQ(linear.GetUpgradePrice(2), 300u);

    UpgradeAsset exponential("Exp");
    exponential.upgradePrice = 100;
    exponential.upgradeValueMultiplier = 1.1f;
    exponential.priceMultiplier = 1.5f;
    EXPECT_EQ(exponential.GetUpgradePrice(2), 225u);
    exponential.priceMultiplier = 1.f;
    for (int level = 1; level < 5; ++level) EXPECT_EQ(exponential.GetUpgradePrice(level), 100u);
    exponential.priceMultiplier = 1e10f;
    // 100 * (1e10)^5 is 1e52, far past 64 bits, so the price stops at the maximum instead of
    // wrapping to a small one.
    EXPECT_EQ(exponential.GetUpgradePrice(5), std::numeric_limits<std::uint64_t>::max());

    EXPECT_TRUE(UpgradeAsset::IsOne(1.f));
    EXPECT_FALSE(UpgradeAsset::IsOne(1.00001f));
    EXPECT_FALSE(UpgradeAsset::IsOne(0.f));
}

// The value follows the same split as the price: 2 * (3 + 1) = 8 while the multiplier is 1, then 2
// * 2^3 = 16 once it is 2.
TEST(SaveUpgradeAsset, ValuesLevelsAndSegments)
{
    UpgradeAsset u("Speed");
    u.upgradeBaseValue = 2.f;
    EXPECT_EQ(u.GetUpgradeTotalValueFromProgress(0), 2.f);
    EXPECT_EQ(u.GetUpgradeTotalValueFromProgress(3), 8.f);
    u.upgradeValueMultiplier = 2.f;
    EXPECT_EQ(u.GetUpgradeTotalValueFromProgress(3), 16.f);

    // With maxUpgradeLevel still at its default, level 7 is not capped.
    EXPECT_EQ(u.GetClampedUpgradeLevel(7), 7);
    u.maxUpgradeLevel = 5;
    EXPECT_EQ(u.GetClampedUpgradeLevel(7), 5);
    EXPECT_EQ(u.GetClampedUpgradeLevel(4), 4);
    EXPECT_EQ(UpgradeAsset::GetLeftUpgradeProgressionToThresholdFromUpgradeLevel(12), 2);
}

namespace {
using SaveUpgradeAssetLevel = SaveTest;
}

// Runs on the SaveTest fixture under a suite name of its own. The level is kept in the saved
// record, not in the asset.
TEST_F(SaveUpgradeAssetLevel, UpgradeRaisesTheSavedLevel)
{
    UpgradeAsset u("Power");
    u.firstUpgradePrice = 5;
    u.upgradePrice = 10;
    EXPECT_EQ(u.UpgradeLevel(datas), 0);
    std::string raised;
    // The event is static, so the handler learns which asset was upgraded from the name it
    // receives.
    auto sub = UpgradeAsset::onUpgradeDone.Subscribe([&](const std::string& n) { raised = n; });
    u.Upgrade(datas);
    u.Upgrade(datas);
    EXPECT_EQ(u.UpgradeLevel(datas), 2);
    EXPECT_EQ(raised, "Power");
    // Two upgrades from level 0 make the next price 10 * (2 + 1) = 30.
    EXPECT_EQ(u.GetUpgradePrice(u.UpgradeLevel(datas)), 30u);
}
