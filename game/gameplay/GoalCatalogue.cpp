/*
 * Expands fixed tables into the achievements, tiers and mission kinds, and words their titles. The
 * tier table is unrolled once, on first use, into one flat list of achievements and a list of
 * tiers that index into it. Lookups scan by id and hand out pointers into static storage, which
 * stay good until the program ends. The player's progress is not touched here.
 */
#include "game/gameplay/GoalCatalogue.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "game/common/MathHelper.h"

namespace Nimbo::Goals {
namespace {

// In the order of Stat, because StatKey indexes it by the enum's value. One string too few still
// compiles and leaves an empty key at the end. The keys also begin the achievement ids, so
// renaming one changes both.
constexpr std::array<std::string_view, kStatCount> kStatKeys = {
    "bursts", "bosses", "merges", "turretLevel", "powers", "moneyEarned", "rebirths", "daysPlayed",
    "cosmetics", "turretsBought", "upgrades", "playSeconds", "meteorite", "nuke", "meteoriteRain", "lightning"};

// Steps rise so that an engaged player finishes one every few minutes at
// first and every half hour or so later; the last steps are for the long run.
struct TierSteps {
    std::string_view name;
    Stat stat;
    // Only a view: the numbers sit in an array made for the braces in kTiers, which lives as long
    // as kTiers does.
    std::initializer_list<std::uint64_t> targets;
};
// An achievement's id holds the target's place in its list, so inserting a target renames the
// later ones: 7 put before 10 in the bursts would make bursts-3 mean 7 and push 10 to bursts-4. A
// row's place becomes its tier number.
const std::array<TierSteps, 11> kTiers = {{
    {"BURSTS", Stat::Bursts,
     {1, 5, 10, 15, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 90, 100, 150, 200, 250, 300, 400, 500, 550, 600, 700,
      750, 800, 900, 1000, 1100, 1200, 1500, 2000, 2500, 5000}},
    {"BOSSES", Stat::Bosses, {1, 3, 5, 8, 12, 16, 20, 35, 60, 90, 120, 180, 240, 330, 420, 500}},
    {"MERGES", Stat::Merges,
     {1, 10, 25, 50, 100, 175, 250, 375, 500, 650, 750, 1000, 1250, 1500, 2000, 3000, 4000, 5000, 6000, 7500, 9000, 10000,
      11000, 12500, 15000, 25000}},
    {"TURRET LEVELS", Stat::TurretLevel, {3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20}},
    {"POWERS", Stat::Powers, {1, 5, 10, 25, 50, 100, 250, 500, 1000}},
    {"MONEY", Stat::MoneyEarned,
     {1'000, 10'000, 50'000, 100'000, 500'000, 1'000'000, 2'500'000, 5'000'000, 10'000'000, 50'000'000, 100'000'000,
      500'000'000, 1'000'000'000, 5'000'000'000, 10'000'000'000, 50'000'000'000, 100'000'000'000, 500'000'000'000,
      1'000'000'000'000, 10'000'000'000'000, 100'000'000'000'000}},
    {"REBIRTHS", Stat::Rebirths, {1, 2, 3, 5, 10, 20, 50}},
    {"DAYS PLAYED", Stat::DaysPlayed, {1, 2, 3, 5, 7, 14, 30, 60, 100}},
    {"COSMETICS", Stat::Cosmetics, {1, 3, 5, 10, 15, 20, 25, 30, 35}},
    {"TURRETS BOUGHT", Stat::TurretsBought,
     {10, 50, 100, 250, 400, 500, 600, 750, 1000, 1500, 2500, 3500, 4500, 5500, 7000, 8500, 10000, 11000, 12000, 15000, 20000}},
    {"UPGRADES", Stat::Upgrades, {1, 5, 10, 15, 25, 50, 75, 100, 150, 200, 250, 300, 400, 500, 600, 750, 850, 1000}},
}};

std::string Count(std::uint64_t n) { return MathHelper::ConvertToEngineeringNotation(n, 3, 3); }

std::string Plural(std::uint64_t n, std::string_view one, std::string_view many)
{
    return Count(n) + " " + std::string(n == 1 ? one : many);
}

std::string AchievementTitle(Stat stat, std::uint64_t n)
{
    switch (stat) {
    case Stat::Bursts: return "BURST " + Plural(n, "PLANET", "PLANETS");
    case Stat::Bosses: return "BEAT " + Plural(n, "BOSS", "BOSSES");
    case Stat::Merges: return "MERGE " + Plural(n, "TIME", "TIMES");
    case Stat::TurretLevel: return "MAKE A LEVEL " + Count(n) + " TURRET";
    case Stat::Powers: return "USE " + Plural(n, "POWER", "POWERS");
    case Stat::MoneyEarned: return "EARN " + Count(n) + " COINS";
    case Stat::Rebirths: return "REBIRTH " + Plural(n, "TIME", "TIMES");
    case Stat::DaysPlayed: return "PLAY ON " + Plural(n, "DAY", "DAYS");
    case Stat::Cosmetics: return "OWN " + Plural(n, "ITEM", "ITEMS");
    case Stat::TurretsBought: return "BUY " + Plural(n, "TURRET", "TURRETS");
    case Stat::Upgrades: return "BUY " + Plural(n, "UPGRADE", "UPGRADES");
    // Stats without a tier end here: PlaySeconds and the four single powers.
    default: return "REACH " + Count(n);
    }
}

struct Catalogue {
    std::vector<Achievement> achievements;
    std::vector<Tier> tiers;
};

// Built at the first call and shared from then on; nothing changes the lists afterwards, so
// references to them stay good.
const Catalogue& Built()
{
    static const Catalogue catalogue = [] {
        Catalogue c;
        int tier = 0;
        for (const TierSteps& authored : kTiers) {
            // Taken before the tier's own targets are appended: the 37 burst steps fill 0 to 36,
            // so the bosses start at 37.
            const int first = static_cast<int>(c.achievements.size());
            int step = 0;
            for (std::uint64_t target : authored.targets) {
                std::string id(StatKey(authored.stat));
                // Ids count from 1 while step counts from 0: the merge target 100 has step 4 and
                // the id merges-5.
                id += "-" + std::to_string(step + 1);
                // Integer division adds a minute of reward every four steps: steps 0 to 3 pay 1
                // minute, 4 to 7 pay 2, and the last burst step, 36, pays 10.
                c.achievements.push_back({std::move(id), AchievementTitle(authored.stat, target), authored.stat, target, tier,
                                          step, 1 + step / 4});
                ++step;
            }
            // By now step has passed the last target, so it equals the tier's count.
            c.tiers.push_back({authored.name, authored.stat, first, step});
            ++tier;
        }
        return c;
    }();
    return catalogue;
}

// A drawn mission stores one of these ids, so renaming one makes the missions saved under it
// unknown.
constexpr std::array<MissionKind, 14> kMissionKinds = {{
    {"merge", Stat::Merges, false},
    {"burst", Stat::Bursts, false},
    {"boss", Stat::Bosses, false},
    {"power", Stat::Powers, false},
    {"buyTurrets", Stat::TurretsBought, false},
    {"turretLevel", Stat::TurretLevel, true},
    {"earn", Stat::MoneyEarned, false},
    {"upgrade", Stat::Upgrades, false},
    {"play", Stat::PlaySeconds, false},
    {"shop", Stat::Cosmetics, false},
    {"meteorite", Stat::Meteorite, false},
    {"nuke", Stat::Nuke, false},
    {"meteoriteRain", Stat::MeteoriteRain, false},
    {"lightning", Stat::Lightning, false},
}};

} // namespace

std::string_view StatKey(Stat stat) { return kStatKeys[static_cast<std::size_t>(stat)]; }

const std::vector<Achievement>& Achievements() { return Built().achievements; }

std::span<const Tier> Tiers() { return Built().tiers; }

const Achievement* FindAchievement(std::string_view id)
{
    const auto& all = Achievements();
    const auto it = std::find_if(all.begin(), all.end(), [id](const Achievement& a) { return a.id == id; });
    return it == all.end() ? nullptr : &*it;
}

std::span<const MissionKind> MissionKinds() { return kMissionKinds; }

// Null when no kind has the id, so a kind read from a save has to be tested before use.
const MissionKind* FindMissionKind(std::string_view id)
{
    const auto it = std::find_if(kMissionKinds.begin(), kMissionKinds.end(), [id](const MissionKind& k) { return k.id == id; });
    return it == kMissionKinds.end() ? nullptr : &*it;
}

std::string MissionTitle(const MissionKind& kind, std::uint64_t n)
{
    // Worded by stat and not by id, so two kinds counting the same stat would read alike.
    switch (kind.stat) {
    case Stat::Merges: return "MERGE " + Plural(n, "TIME", "TIMES");
    case Stat::Bursts: return "BURST " + Plural(n, "PLANET", "PLANETS");
    case Stat::Bosses: return n == 1 ? std::string("BEAT A BOSS") : "BEAT " + Count(n) + " BOSSES";
    case Stat::Powers: return "USE POWERS " + Plural(n, "TIME", "TIMES");
    case Stat::TurretsBought: return "BUY " + Plural(n, "TURRET", "TURRETS");
    case Stat::TurretLevel: return "REACH TURRET LEVEL " + Count(n);
    case Stat::MoneyEarned: return "EARN " + Count(n) + " COINS";
    case Stat::Upgrades: return "BUY " + Plural(n, "UPGRADE", "UPGRADES");
    // The target is in seconds and the division drops the rest: 600 gives 10 minutes, 90 gives 1.
    case Stat::PlaySeconds: return "PLAY FOR " + Plural(n / 60, "MINUTE", "MINUTES");
    case Stat::Cosmetics: return "BUY " + Plural(n, "SHOP ITEM", "SHOP ITEMS");
    case Stat::Meteorite: return "FIRE THE METEORITE " + Plural(n, "TIME", "TIMES");
    case Stat::Nuke: return "FIRE THE NUKE " + Plural(n, "TIME", "TIMES");
    case Stat::MeteoriteRain: return "CALL METEOR RAIN " + Plural(n, "TIME", "TIMES");
    case Stat::Lightning: return "CALL LIGHTNING " + Plural(n, "TIME", "TIMES");
    default: return AchievementTitle(kind.stat, n);
    }
}

} // namespace Nimbo::Goals
