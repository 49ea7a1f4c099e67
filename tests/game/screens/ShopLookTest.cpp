// How the shop reads [screens][shop]: the open tab looks chosen (its own
// colours, framed), not greyed like a disabled button; the page arrows keep
// clear of the items and of the buttons under them.

#include "ScreensFixture.h"

#include "engine/uikit/Image.h"
#include "game/content/ui/ButtonColorPresets.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/SkinBtn.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::ShopPanel;

namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: with a covering 0 to
// 100 and b starting at 100, the test 100 < 100 fails.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Both tests open the shop by a tap on the main panel and then read colours or rectangles from the
// laid-out nodes.
class ScreensShopLook : public ScreensFixture {
protected:
    ShopPanel* shop() const { return Component<ShopPanel>("ShopPanel"); }
    // Clicks may come back before the panel is at rest, hence the extra second. A failed assertion
    // leaves only this helper, and the calling test carries on.
    void OpenShop()
    {
        ASSERT_TRUE(Tap("ShopBtn"));
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("ShopPanel") && shop()->CanClick(); }, 3.0));
        harness->StepSeconds(1.0);
    }
    static glm::vec4 BodyColor(engine::Node* tab) { return tab->FindInDescendants("Body")->GetComponent<engine::ui::Image>()->color(); }
};

} // namespace

TEST_F(ScreensShopLook, TheOpenTabLooksChosenNotDisabled)
{
    Boot();
    OpenShop();
    const glm::vec4 yellow = Nimbo::Content::ButtonColorPresets::Get("Yellow")->mainColor;
    // Every tab is opened in turn and all three are checked each time, nine combinations, so a
    // look left behind on the previous tab is caught.
    for (const char* open : {"ShopTabBtn_CHARACTER_SKIN", "ShopTabBtn_HAIRCUT", "ShopTabBtn_ACCESSORIES"}) {
        ASSERT_TRUE(Tap(open));
        harness->StepSeconds(0.5);
        for (const char* tab : {"ShopTabBtn_CHARACTER_SKIN", "ShopTabBtn_HAIRCUT", "ShopTabBtn_ACCESSORIES"}) {
            engine::Node* n = harness->Find(tab);
            // Wrapping one side in a string compares the text, not the two pointers.
            const bool current = std::string(tab) == open;
            EXPECT_EQ(BodyColor(n), yellow) << tab << " with " << open << " open";
            engine::Node* selector = n->FindInDescendants("Selector");
            ASSERT_NE(selector, nullptr) << tab << " has no chosen look";
            EXPECT_EQ(selector->activeSelf(), current) << tab << " with " << open << " open";
            EXPECT_EQ(button(tab)->isInteractable(), !current) << "the open tab takes no tap";
        }
    }
}

TEST_F(ScreensShopLook, PageArrowsKeepClearOfTheItemsAndTheButtons)
{
    Boot();
    OpenShop();
    std::vector<engine::Node*> others{shop()->m_randomBuyBtn->node(), shop()->m_freeMoneyRVBtn->node()};
    for (auto* item : shop()->skinBtns()) others.push_back(item->node());
    for (Nimbo::UI::PushButton* button : {shop()->m_leftArrowBtn, shop()->m_rightArrowBtn}) {
        engine::Node* a = button->node();
        const std::string arrow = a->name();
        // The arrow of the first page is hidden: lay it out where it shows.
        const bool was = a->activeSelf();
        a->SetActive(true);
        // The arrow may have been switched on just now and no frame is stepped, so the layout is
        // updated by hand before the rectangles are read.
        engine::ui::UiSystem::Get().UpdateLayout();
        for (engine::Node* o : others)
            EXPECT_FALSE(Overlap(engine::ui::Rt(a)->worldRect(), engine::ui::Rt(o)->worldRect())) << arrow << " overlaps " << o->name();
        // Puts the arrow back as it was, so the second arrow is measured with the first in its
        // usual state.
        a->SetActive(was);
    }
    // Ten items and two buttons make 12. Without this check an empty grid would pass the overlap
    // loop unnoticed.
    EXPECT_GE(others.size(), 12u) << "the grid's items and the two buttons";
}
