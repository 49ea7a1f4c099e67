// One picture for one thing [screens]: the icons a player learns (settings,
// frame rate, quality, the fire-rate boost, revive, the nuke, blast radius,
// the power upgrades) are all different images.

#include "ScreensFixture.h"

#include <set>

#include "engine/uikit/Image.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/save/UpgradeAsset.h"

using namespace screenstest;

namespace {

class ScreensIcons : public ScreensFixture {
protected:
    // The picture of the "Icon" node under `root` (the first one).
    const engine::ui::Sprite* IconUnder(const char* root) const
    {
        engine::Node* r = harness->Find(root);
        engine::Node* icon = r ? r->FindInDescendants("Icon") : nullptr;
        auto* img = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
        return img ? img->sprite() : nullptr;
    }
};

} // namespace

TEST_F(ScreensIcons, EachPictureStandsForOneThing)
{
    Boot();
    namespace Rules = Nimbo::UpgradeRules;
    const std::pair<const char*, const engine::ui::Sprite*> things[] = {
        {"settings", IconUnder("SettingButton")},
        {"frame rate counter", IconUnder("FpsCounterElement")},
        {"quality", IconUnder("QualityChooseElement")},
        {"fire-rate boost", IconUnder("FireRateMultRVButton")},
        {"revive", IconUnder("FakeRVBtn")},
        {"nuke", IconUnder("NukeButton")},
        {"blast radius", Rules::PowerUpgrade(Rules::kBlastRadius)->sprite},
        {"power upgrades", IconUnder("UpgradePopupBtn")},
    };
    std::set<const engine::ui::Sprite*> seen;
    for (const auto& [thing, sprite] : things) {
        ASSERT_NE(sprite, nullptr) << thing;
        EXPECT_TRUE(seen.insert(sprite).second) << thing << " shares its picture with something else";
    }
    EXPECT_EQ(Rules::PowerUpgrade(Rules::kNukeCooldown)->sprite, IconUnder("NukeButton")) << "the nuke's cooldown is the nuke";
}
