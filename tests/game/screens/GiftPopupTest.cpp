// The daily gift's popup showing an item [screens][gift]: a gift title over
// the item, and a line that says what this item is, not one line for all.

#include "ScreensFixture.h"

#include "game/config/GameAssets.h"
#include "game/config/UnlockableContent.h"
#include "game/screens/ItemUnlockPopup.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::ItemUnlockPopup;

namespace {

// Gives this suite its own name; all helpers come from ScreensFixture.
class ScreensGiftPopup : public ScreensFixture {};

// Returns the first item that matches both type and display name, or null if there is none. The
// pointer does not own the item, so it must not outlive the session's assets.
const Nimbo::UnlockableContent* Item(Nimbo::UnlockableContentType type, const std::string& name)
{
    for (const auto& info : Nimbo::Session::assets().unlockableContentInfoArray)
        if (info.unlockableContentType == type)
            for (const auto& item : info.unlockableContentArray)
                if (item->displayName == name) return item.get();
    return nullptr;
}

} // namespace

TEST_F(ScreensGiftPopup, AGiftedItemReadsTheGiftTitleAndALineOfItsOwn)
{
    Boot();
    auto* popup = Component<ItemUnlockPopup>("ItemUnlockPopup");
    ASSERT_NE(popup, nullptr);
    using Type = Nimbo::UnlockableContentType;
    // The type picks what the line is about, turrets, tiles or shots. Crimson and Royal Gold share
    // a type but read "new" and "legendary", so the type alone cannot decide the line.
    const struct {
        Type type;
        const char* name;
        const char* line;
    } cases[] = {
        {Type::CHARACTER_SKIN, "Crimson", "A new skin for your turrets."},
        {Type::HAIRCUT, "Lilac", "A rare style for your tiles."},
        {Type::ACCESSORIES, "Starlight", "An epic effect for your shots."},
        {Type::CHARACTER_SKIN, "Royal Gold", "A legendary skin for your turrets."},
    };
    for (const auto& c : cases) {
        const Nimbo::UnlockableContent* item = Item(c.type, c.name);
        ASSERT_NE(item, nullptr) << c.name;
        // The same popup is filled again for each case, so Init has to replace all that the
        // previous item left behind.
        popup->Init(*item);
        EXPECT_EQ(popup->m_descriptionText->text(), c.line) << c.name;
        EXPECT_EQ(popup->m_contentNameText->text(), c.name);
        // Read after Init, because the title slot depends on the type of the item just set.
        engine::Node* title = popup->m_titleNodes[static_cast<std::size_t>(popup->unlockedItemType())];
        ASSERT_TRUE(title && title->activeSelf());
        EXPECT_EQ(title->GetComponentInChildren<engine::ui::Text>(true)->text(), "DAILY GIFT!") << c.name;
    }
}
