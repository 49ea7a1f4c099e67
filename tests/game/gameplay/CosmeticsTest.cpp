// [shop][render] The shop's content seen in play: the equipped tile style
// repaints every tile and the first style brings the authored look back;
// the equipped effect colours the shots fired after it.

#include "../gameplay/GameplayFixture.h"

#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/config/UnlockableContent.h"
#include "game/content/progress/ProgressContent.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/Turret.h"
#include "game/gameplay/Cosmetics.h"

using namespace Nimbo;

class GameplayCosmetics : public testsupport::GameplayFixture {
protected:
    void BootWithShop()
    {
        // The shop is authored before the save is updated, so that call is made with the shop's
        // lists already in place.
        Boot([](GameAssets& a, GameConfig& c, GameDatas& d) {
            Content::AuthorShopContent(a, c);
            d.UpdateSaveDatas();
        });
    }
    // Finds the type's entry by the enum's value and then the item by its position. Neither index
    // is checked, so call it only after BootWithShop.
    static UnlockableContent& Item(UnlockableContentType t, int i)
    {
        return *Session::assets().unlockableContentInfoArray[static_cast<std::size_t>(t)].unlockableContentArray[static_cast<std::size_t>(i)];
    }
    static glm::vec4 ProjectileAuthoredColour(const Projectile* shot)
    {
        const auto* style = shot->GetComponent<ShotStyle>();
        // Minus one in each channel marks a missing colour, as it lies outside the usual 0 to 1
        // range.
        return style && !style->m_shotParts.empty() ? style->m_shotParts[0].authored : glm::vec4(-1.f);
    }
    static glm::vec4 ColourOf(engine::Node* n)
    {
        // The first vertex stands for the whole mesh. The node must have a renderer with a mesh,
        // as neither is checked.
        const auto& c = n->GetComponent<engine::gfx::MeshRenderer>()->mesh->colors;
        return c.empty() ? glm::vec4(-1.f) : c.front();
    }
};

TEST_F(GameplayCosmetics, EquippedTileStyleRepaintsEveryTileAndTheFirstStyleRestoresIt)
{
    BootWithShop();
    std::vector<TileStyle*> styles;
    for (MergeTile* t : area()->SpawnTiles())
        if (auto* s = t->node()->GetComponentInChildren<TileStyle>()) styles.push_back(s);
    // Tiles without a style were skipped above, so this count keeps the loops below from passing
    // on too few. It also makes styles[0] valid.
    ASSERT_GE(styles.size(), 12u);
    // Read before anything is equipped. The last loop compares every tile with this one colour, so
    // all tiles must share the same authored top.
    const glm::vec4 authored = ColourOf(styles[0]->m_topParts[0].renderer->node());
    const UnlockableContent& style = Item(UnlockableContentType::HAIRCUT, 4);
    datas().UnlockContent(UnlockableContentType::HAIRCUT, 4, 0);
    datas().SetCurrentUnlockableContent(style);
    for (TileStyle* s : styles) {
        EXPECT_EQ(ColourOf(s->m_topParts[0].renderer->node()), style.mainColor);
        EXPECT_EQ(ColourOf(s->m_rimParts[0].renderer->node()), style.accentColor);
    }
    datas().SetCurrentUnlockableContent(UnlockableContentType::HAIRCUT, 0);
    for (TileStyle* s : styles) EXPECT_EQ(ColourOf(s->m_topParts[0].renderer->node()), authored);
}

TEST_F(GameplayCosmetics, EquippedEffectColoursTheNextShots)
{
    BootWithShop();
    const UnlockableContent& fx = Item(UnlockableContentType::ACCESSORIES, 5);
    datas().UnlockContent(UnlockableContentType::ACCESSORIES, 5, 0);
    datas().SetCurrentUnlockableContent(fx);
    StartPlay();
    // Puts a level 1 turret on the grid, so that there is something to fire.
    area()->ForceSpawn(1);
    std::vector<Projectile*> shots;
    // Rebuilds the list from the shots now in flight and tells whether there are any, so it can
    // serve directly as a StepUntil condition. The pointers hold only until the next step, as a
    // shot may land and go.
    const auto collect = [&] {
        shots.clear();
        for (MergeTile* t : area()->SpawnTiles())
            if (t->currentObject)
                if (engine::Node* flying = t->currentObject->node()->FindInDescendants("Projectiles"))
                    for (engine::Node* p : flying->children())
                        if (auto* pr = p->GetComponent<Projectile>()) shots.push_back(pr);
        return !shots.empty();
    };
    ASSERT_TRUE(harness->StepUntil(collect, 10.0));
    EXPECT_EQ(ColourOf(shots[0]->node()->FindInDescendants("Shot")), fx.mainColor);

    // Shots of a level share their template's mesh: back to the authored
    // effect, the next shot is in the authored colour again.
    const glm::vec4 authored = ProjectileAuthoredColour(shots[0]);
    datas().SetCurrentUnlockableContent(UnlockableContentType::ACCESSORIES, 0);
    // The grid must be empty of shots first. Otherwise the next collect could return one fired
    // while the old effect was still equipped.
    ASSERT_TRUE(harness->StepUntil([&] { return !collect(); }, 10.0)) << "the shots in flight land";
    ASSERT_TRUE(harness->StepUntil(collect, 10.0));
    EXPECT_EQ(ColourOf(shots[0]->node()->FindInDescendants("Shot")), authored);
}
