// The shop's three content types, sixteen items each: the authored look and
// eleven more bought at random with money (twelve to a classic list of two
// pages), two unlocked by rewarded videos and two won with the win panel's
// gauge. A random unlock costs about two levels' rewards at first, then
// about eight.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "game/content/gameplay/Arsenal.h"
#include "game/content/gameplay/Effects.h"
#include "game/content/gameplay/Look.h"
#include "game/content/progress/ItemIcons.h"
#include "game/content/progress/ProgressContent.h"
#include "game/content/ui/ButtonColorPresets.h"

namespace Nimbo::Content {

namespace {
// One row of the tables below. Colours are 0xRRGGBB, and videos is above zero just for the rows
// claimed by watching videos.
struct ItemDef {
    const char* name;
    Rarity rarity;
    ClaimType claim;
    int videos;
    unsigned main;
    unsigned accent;
};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x3D5A80 gives 61, 90 and 128 over
// 255, about 0.24, 0.35 and 0.50.
glm::vec4 Hex(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, 1.f};
}

constexpr Rarity C = Rarity::Common, R = Rarity::Rare, E = Rarity::Epic, L = Rarity::Legendary;
constexpr ClaimType S = ClaimType::Shop, V = ClaimType::RV, W = ClaimType::WinPanel;

// The first row has a special part in all three tables: Info takes the tab's icon from it. The
// name also goes into the item's asset name and its sprite key, so names must stay unique within a
// table.
constexpr std::array<ItemDef, 16> kSkins{{
    {"Classic", C, S, 0, 0x3D5A80, 0xD9DDE3}, {"Crimson", C, S, 0, 0x8E1B22, 0xFFD54D},
    {"Forest", C, S, 0, 0x1E5E24, 0xC8E6C9},  {"Ocean", C, S, 0, 0x0D47A1, 0x80DEEA},
    {"Sunset", C, S, 0, 0xB23C00, 0xFFE082},  {"Violet", R, S, 0, 0x4A148C, 0xE1BEE7},
    {"Mint", R, S, 0, 0x00796B, 0xFFFFFF},    {"Carbon", R, S, 0, 0x1C1C1C, 0xFF5252},
    {"Bubblegum", R, S, 0, 0xC2185B, 0xFFF59D}, {"Arctic", E, S, 0, 0xCFE8FC, 0x0288D1},
    {"Lava", E, S, 0, 0x3E2723, 0xFF6D00},    {"Royal Gold", L, S, 0, 0x9C6F00, 0xFFF176},
    {"Toxic", R, V, 2, 0x33691E, 0xC6FF00},   {"Galaxy", E, V, 3, 0x1A237E, 0xE040FB},
    {"Champion", E, W, 0, 0x880E4F, 0xFFD700}, {"Prism", L, W, 0, 0xF5F5F5, 0x00E5FF},
}};

// Here main is the slab and accent the rim. Steel uses 0xC7CCDB for both, which is the grid tile's
// built-in colour (0.78, 0.8, 0.86) in bytes, so change the two together.
constexpr std::array<ItemDef, 16> kTiles{{
    {"Steel", C, S, 0, 0xC7CCDB, 0xC7CCDB},   {"Sandstone", C, S, 0, 0xE8D3A8, 0xA1784A},
    {"Meadow", C, S, 0, 0xA5D6A7, 0x33691E},  {"Lagoon", C, S, 0, 0x9FE3F0, 0x00838F},
    {"Peach", C, S, 0, 0xFFCCBC, 0xD84315},   {"Lilac", R, S, 0, 0xD1C4E9, 0x5E35B1},
    {"Slate", R, S, 0, 0x78909C, 0x263238},   {"Cherry", R, S, 0, 0xF8BBD0, 0xAD1457},
    {"Lemon", R, S, 0, 0xFFF59D, 0xF9A825},   {"Glacier", E, S, 0, 0xFFFFFF, 0x4FC3F7},
    {"Obsidian", E, S, 0, 0x424242, 0xFF3D00}, {"Golden", L, S, 0, 0xFFE082, 0xB8860B},
    {"Jungle", R, V, 2, 0x81C784, 0x1B5E20},  {"Nebula", E, V, 3, 0x9575CD, 0x1A237E},
    {"Arena", E, W, 0, 0xEF9A9A, 0x7F0000},   {"Crystal", L, W, 0, 0xE0F7FA, 0x00BFA5},
}};

// Spark's main colour reaches its icon but not its impact effect, which Info tints in another way.
constexpr std::array<ItemDef, 16> kEffects{{
    {"Spark", C, S, 0, 0xFFE27A, 0xFFFFFF},   {"Ember", C, S, 0, 0xFF7043, 0xFFE0B2},
    {"Leaf", C, S, 0, 0x7CB342, 0xF1F8E9},    {"Splash", C, S, 0, 0x29B6F6, 0xE1F5FE},
    {"Candy", C, S, 0, 0xF48FB1, 0xFFFFFF},   {"Plasma", R, S, 0, 0xAB47BC, 0xF3E5F5},
    {"Frost", R, S, 0, 0x80DEEA, 0xFFFFFF},   {"Inferno", R, S, 0, 0xFF3D00, 0xFFEB3B},
    {"Venom", R, S, 0, 0x76FF03, 0x1B5E20},   {"Starlight", E, S, 0, 0xFFFFFF, 0xFFD54D},
    {"Shadow", E, S, 0, 0x5E35B1, 0x000000},  {"Supernova", L, S, 0, 0xFFD600, 0xFF1744},
    {"Bolt", R, V, 2, 0x40C4FF, 0xFFFF00},    {"Aurora", E, V, 3, 0x64FFDA, 0xEA80FC},
    {"Victory", E, W, 0, 0xFFC400, 0xFFFFFF}, {"Rainbow", L, W, 0, 0xFF4081, 0x00E5FF},
}};

// A tile of the style, shown on its own in the shop's preview.
engine::Template PreviewTile(const glm::vec4& top, const glm::vec4& rim)
{
    // The colours are captured by value because the lambda can run after the caller's references
    // are gone. The box sizes and the rim's offset repeat those of the stage's tile model, so the
    // preview matches the grid as long as both are kept in step.
    return engine::Template("PreviewTile", [top, rim](engine::Node& root) {
        // Gives every vertex the one colour and returns the same mesh, so it can be created,
        // painted and assigned in one expression.
        auto paint = [](std::shared_ptr<engine::gfx::Mesh> mesh, const glm::vec4& c) {
            mesh->colors.assign(mesh->positions.size(), c);
            mesh->MarkChanged();
            return mesh;
        };
        auto* slab = root.AddComponent<engine::gfx::MeshRenderer>();
        slab->mesh = paint(engine::gfx::CreateBox({2.05f, 0.3f, 2.05f}), top);
        slab->sharedMaterial = Look::Toon();
        engine::Node* rimNode = engine::Node::Create("Rim", &root);
        rimNode->SetLocalPosition({0.f, -0.08f, 0.f});
        auto* r = rimNode->AddComponent<engine::gfx::MeshRenderer>();
        r->mesh = paint(engine::gfx::CreateBox({2.2f, 0.2f, 2.2f}), rim);
        r->sharedMaterial = Look::Toon();
    });
}

// Turns one table into a content type's shop entry: shared settings first, then an item per row in
// table order, then the tab icon and the check that need the filled list. All items and the entry
// itself share the one currency pointer.
UnlockableContentInfo Info(UnlockableContentType type, UnlockableContentInstantiationType instantiation,
                           const std::array<ItemDef, 16>& defs, const char* prefix, std::shared_ptr<CurrencyAsset> soft,
                           std::uint64_t firstPrice, std::uint64_t classicPrice)
{
    UnlockableContentInfo info;
    info.unlockableContentType = type;
    info.unlockableContentInstantiationType = instantiation;
    info.priceCurrency = soft;
    info.firstBuyPrice = firstPrice;
    info.classicBuyPrice = classicPrice;
    for (const ItemDef& d : defs) {
        // The prefix keeps asset names of the three types apart, as in "Skin_Classic", while the
        // player sees the bare name.
        auto item = std::make_shared<UnlockableContent>(std::string(prefix) + d.name);
        item->displayName = d.name;
        item->rarity = d.rarity;
        item->claimType = d.claim;
        item->itemRVCountPrice = d.videos;
        item->priceCurrency = soft;
        item->mainColor = Hex(d.main);
        item->accentColor = Hex(d.accent);
        // Has to follow the two colour lines above, since the icon is painted from the item's
        // stored colours.
        item->icon = ItemIcon(type, item->name(), item->mainColor, item->accentColor);
        item->iconOutline = ItemIconOutline(type);
        // Tiles get a preview slab and effects an impact template; skins get no content here.
        if (type == UnlockableContentType::HAIRCUT) item->contentToLoad = PreviewTile(item->mainColor, item->accentColor);
        // The list is empty just for the first row, because the item is added at the end of the
        // loop. That row's impact takes the first tier's colour mixed with white, and later rows
        // take their main colour. Moving push_back above this would lose the special case.
        if (type == UnlockableContentType::ACCESSORIES)
            item->contentToLoad = Effects::Impact(info.unlockableContentArray.empty()
                                                      ? Look::Mix(TierColour(1), glm::vec4(1.f), 0.35f)
                                                      : item->mainColor);
        info.unlockableContentArray.push_back(item);
    }
    // front() needs at least one item, which the fixed table size of 16 guarantees.
    info.tabIcon = info.unlockableContentArray.front()->icon;
    info.Validate();
    return info;
}
} // namespace

// Replaces both content lists of the assets, so running it again does not add duplicates.
// config.meta.mainCurrency is read here and must be set beforehand.
void AuthorShopContent(GameAssets& assets, GameConfig& config)
{
    using Type = UnlockableContentType;
    using Inst = UnlockableContentInstantiationType;
    const auto soft = config.meta.mainCurrency;
    // The last two numbers are the first price and the classic price; in each type the second is
    // four times the first, such as 250 and 1000 for skins.
    assets.unlockableContentInfoArray = {
        Info(Type::CHARACTER_SKIN, Inst::ON_CHARACTER, kSkins, "Skin_", soft, 250, 1000),
        Info(Type::HAIRCUT, Inst::FREE_ITEM, kTiles, "Tile_", soft, 200, 800),
        Info(Type::ACCESSORIES, Inst::FX, kEffects, "Fx_", soft, 300, 1200),
    };
    // Gathered after the types are built, by sharing the same item objects, not copies. Two rows
    // from each table give six, in table order: Champion, Prism, Arena, Crystal, Victory, Rainbow.
    assets.winPanelUnlockableContentArray.clear();
    for (const auto& info : assets.unlockableContentInfoArray)
        for (const auto& item : info.unlockableContentArray)
            if (item->claimType == ClaimType::WinPanel) assets.winPanelUnlockableContentArray.push_back(item);
    assets.rarityColorPresetArray = {Content::ButtonColorPresets::Get("White"), Content::ButtonColorPresets::Get("Blue"),
                                     Content::ButtonColorPresets::Get("Red"), Content::ButtonColorPresets::Get("Yellow")};
}

} // namespace Nimbo::Content
