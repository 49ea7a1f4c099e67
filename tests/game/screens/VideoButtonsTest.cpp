// Buttons that play a rewarded video [screens][ads]: every one wears the
// same AD mark and none reads as a free purchase (no "FREE", no "was"
// price, no coin without the amount it gives); offline an upgrade short of money shows its price, greyed,
// instead of a video that could not play.

#include "PopupsFixture.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/uikit/Image.h"
#include "game/config/UnlockableContent.h"
#include "game/content/ui/UiSprites.h"
#include "game/screens/SkinBtn.h"
#include "game/ui/ProgressBarUpgrader.h"

using namespace screenstest;

namespace {

// Visits a node before its children, depth first, and does not look at whether they are active, so
// closed popups are covered as well. The starting node must not be null.
void Walk(engine::Node* n, const std::function<void(engine::Node*)>& visit)
{
    visit(n);
    for (engine::Node* c : n->children()) Walk(c, visit);
}

// Shown whenever `top` is: active itself and under it.
bool ShownWith(engine::Node* n, engine::Node* top)
{
    // The climb stops at `top` without testing whether `top` itself is active. A node outside that
    // subtree runs out of parents and gives false.
    for (; n && n != top; n = n->parent())
        if (!n->activeSelf()) return false;
    return n == top;
}

// The parts of an AD tag that must match from one button to the next: its size, the colour of its
// back and its wording.
struct Mark {
    glm::vec2 size;
    glm::vec4 color;
    std::string text;
};

// A tag without a back image or a text yields a clear colour or an empty string, so it fails the
// comparison instead of crashing the test.
Mark MarkOf(engine::Node* tag)
{
    engine::Node* back = tag->FindInDescendants("Back");
    engine::Node* text = tag->FindInDescendants("Text");
    return {engine::ui::Rt(tag)->sizeDelta(), back && back->GetComponent<engine::ui::Image>() ? back->GetComponent<engine::ui::Image>()->color() : glm::vec4(0.f),
            text && text->GetComponent<engine::ui::Text>() ? text->GetComponent<engine::ui::Text>()->text() : ""};
}

// The two Expect helpers describe the opposite states of one pair of buttons: either the price is
// up and greyed with the video hidden, or the video is up and tappable with the price hidden.
class ScreensVideoButtons : public PopupsFixture {
protected:
    // The node named `name` under `root`, or null.
    engine::Node* Under(const char* root, const char* name) const
    {
        engine::Node* r = harness->Find(root);
        return r ? r->FindInDescendants(name) : nullptr;
    }
    void ExpectPriceGreyed(const char* root, const char* priceButton, const char* videoButton)
    {
        engine::Node* price = Under(root, priceButton);
        // Asserted first because the lines below use the node; a failure leaves the helper, not
        // the test that called it.
        ASSERT_TRUE(price && price->activeInHierarchy()) << root << ": the price stays in sight";
        EXPECT_FALSE(price->GetComponent<Nimbo::UI::SkinnedPushButton>()->isInteractable()) << root;
        EXPECT_NE(price->GetComponent<Nimbo::UI::SkinnedPushButton>()->CounterText(), "FREE") << root;
        EXPECT_FALSE(Under(root, videoButton)->activeInHierarchy()) << root << ": no video that cannot play";
    }
    void ExpectVideoOffered(const char* root, const char* priceButton, const char* videoButton)
    {
        engine::Node* video = Under(root, videoButton);
        ASSERT_TRUE(video && video->activeInHierarchy()) << root;
        EXPECT_TRUE(video->GetComponent<Nimbo::UI::SkinnedPushButton>()->isInteractable()) << root;
        // The mark has to be visible inside the button, not merely present in its tree.
        EXPECT_TRUE(ShownWith(video->FindInDescendants("AdTag"), video)) << root;
        EXPECT_FALSE(Under(root, priceButton)->activeInHierarchy()) << root;
    }
};

} // namespace

TEST_F(ScreensVideoButtons, EveryVideoButtonWearsTheSameAdMarkAndNoneReadsAsAFreePurchase)
{
    Boot();
    // The shop is opened before the walk so that its items can be among the nodes collected.
    ASSERT_TRUE(Tap("ShopBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("ShopPanel"); }, 3.0));
    const engine::ui::Sprite* coin = Nimbo::Content::UiSprites::Get("Coin");
    std::vector<std::pair<std::string, engine::Node*>> videos; // the button and its mark
    // Two kinds of node start a video: push buttons flagged as ad buttons, and shop items claimed
    // by video. Each is stored with its tag, which may be null here and is reported by name
    // further down.
    Walk(harness->Find("MainCanvas"), [&](engine::Node* n) {
        if (auto* b = n->GetComponent<Nimbo::UI::PushButton>(); b && b->AdButton()) videos.emplace_back(n->name(), n->FindInDescendants("AdTag"));
        auto* item = n->GetComponent<Nimbo::Scene::MainScene::UI::SkinBtn>();
        if (item && item->content() && item->content()->claimType == Nimbo::ClaimType::RV)
            videos.emplace_back(n->name() + " (video item)", n->FindInDescendants("AdTag"));
    });
    // Without this list, a button that lost its ad flag would drop out of the walk and the test
    // would still pass.
    for (const char* expected : {"FireRateMultRVButton", "MoneyMultRVButton", "AutoClickRVButton", "FiveFoldCollectBtn", "FakeRVBtn",
                                 "OfflineDoubleBtn", "FreeMoneyRVBtn", "RvBtn", "RvUpgradeButton"})
        EXPECT_TRUE(std::any_of(videos.begin(), videos.end(), [&](const auto& v) { return v.first == expected; })) << expected;
    ASSERT_TRUE(std::any_of(videos.begin(), videos.end(), [](const auto& v) { return v.first.ends_with("(video item)"); }));

    // The first mark is the reference. Its text is pinned to AD and the others are compared with
    // it, so the look may change as long as it changes everywhere.
    const Mark first = videos.front().second ? MarkOf(videos.front().second) : Mark{};
    EXPECT_EQ(first.text, "AD");
    for (const auto& [name, tag] : videos) {
        const auto& label = name; // clang 14 lets no lambda capture a structured binding
        ASSERT_NE(tag, nullptr) << name << " has no AD mark";
        const Mark m = MarkOf(tag);
        EXPECT_EQ(m.size, first.size) << name;
        EXPECT_EQ(m.color, first.color) << name;
        EXPECT_EQ(m.text, first.text) << name;
        // The tag may sit several levels down, so this climbs to the nearest ancestor that is a
        // push button or a shop item and searches that whole button.
        engine::Node* button = tag->parent();
        while (button && !button->GetComponent<Nimbo::UI::PushButton>() && !button->GetComponent<Nimbo::Scene::MainScene::UI::SkinBtn>())
            button = button->parent();
        bool coinShown = false;
        Walk(button, [&](engine::Node* n) {
            // The coin is recognised by its sprite pointer. Visibility is measured up to the
            // button only, so buttons in closed popups are judged by how they would look once
            // opened.
            if (auto* img = n->GetComponent<engine::ui::Image>(); img && img->sprite() == coin && ShownWith(n, button)) coinShown = true;
        });
        bool amountShown = false;
        Walk(button, [&](engine::Node* n) {
            auto* t = n->GetComponent<engine::ui::Text>();
            if (!t || !ShownWith(n, button)) return;
            for (const char* word : {"FREE", "was "})
                EXPECT_EQ(t->text().find(word), std::string::npos) << label << " reads \"" << t->text() << "\"";
            // A label counts as an amount when it starts with a plus or a digit: "+500" and "20"
            // do, "x5" does not. The cast keeps isdigit defined for bytes above 127.
            const char c = t->text().empty() ? ' ' : t->text()[0];
            amountShown = amountShown || c == '+' || std::isdigit(static_cast<unsigned char>(c));
        });
        // A coin stands beside the amount the video gives, never alone.
        EXPECT_TRUE(!coinShown || amountShown) << name << " shows a coin with no amount";
    }
}

TEST_F(ScreensVideoButtons, ShortMoneyOffersVideosOnlineAndGreyedPricesOffline)
{
    Boot();
    SetSoft(0);
    // Leaves the card time to react to the new balance; the same wait follows each change of
    // network below.
    harness->StepSeconds(1.5);
    ExpectVideoOffered("FireRateCard", "ClassicBtn", "RvBtn");
    ASSERT_TRUE(Tap("UpgradePopupBtn"));
    ASSERT_TRUE(WaitForPopup("UpgradePopup"));
    ExpectVideoOffered("ProgressBarUpgrader2", "MoneyUpgradeButton", "RvUpgradeButton");

    // The connection drops while the popup is open, so its row and the card must both swap buttons
    // without being reopened.
    Offline();
    harness->StepSeconds(1.5);
    ExpectPriceGreyed("ProgressBarUpgrader2", "MoneyUpgradeButton", "RvUpgradeButton");
    ExpectPriceGreyed("FireRateCard", "ClassicBtn", "RvBtn");

    // Back online, the videos must return by themselves, which shows that the greyed price is not
    // a final state.
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::ReachableViaLocalAreaNetwork);
    harness->StepSeconds(1.5);
    ExpectVideoOffered("ProgressBarUpgrader2", "MoneyUpgradeButton", "RvUpgradeButton");
    ExpectVideoOffered("FireRateCard", "ClassicBtn", "RvBtn");
}
