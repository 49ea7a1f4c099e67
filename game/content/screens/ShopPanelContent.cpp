// The shop: the rotating 3D preview on top (a turret wearing the equipped
// skin, the equipped tile, or the equipped effect bursting), the three tabs,
// the row of video items, the grid of ten items with its page arrows and
// dots, and the random-unlock and free-money buttons. The preview rig lives
// far below the level on the "Shop" layer, seen only by its own camera.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/physics/Layers.h"
#include "engine/uikit/GridLayoutGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RawImage.h"
#include "engine/uikit/UIParticleSystem.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/content/gameplay/Effects.h"
#include "game/content/screens/Celebration.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/SlideArea.h"
#include "game/gameplay/Turret.h"
#include "game/screens/ShopPagePoints.h"
#include "game/screens/ShopPanel.h"
#include "game/screens/ShopPreviewContainer.h"
#include "game/screens/ShopTabBtn.h"
#include "game/screens/SkinBtn.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using namespace Scene::MainScene::UI;

namespace {
// The number is used both as a node's layer and as a bit in camera masks, where it is 1 << 12.
constexpr int kShopLayer = 12;
// Square like the 500 by 500 image that shows it, so the preview is not distorted.
constexpr int kPreviewPixels = 512;
const glm::vec3 kRigPosition{0.f, -1000.f, 0.f};
// Five of these with gaps of 16 take 944 of the grid's 1000. A side above 187 would no longer fit
// five in a row.
constexpr float kItemSide = 176.f;

// Owns the preview's render target for as long as the rig exists.
class PreviewTarget : public engine::Component {
public:
    // The camera and the panel's image hold bare pointers to this target. The image lives under
    // the canvas, not under the rig, so destroying the rig alone would leave it pointing at a
    // freed texture.
    std::unique_ptr<engine::gfx::RenderTarget> target;
};

engine::Node* Node3D(const char* name, engine::Node* parent, glm::vec3 local)
{
    engine::Node* n = engine::Node::Create(name, parent);
    n->SetLocalPosition(local);
    // The layer is set node by node, so whatever is instantiated under this node has to be put on
    // the layer separately.
    n->layer = kShopLayer;
    return n;
}

// Reaches the nodes that exist at the time of the call. Anything added to the subtree later keeps
// its own layer until this is run again, and the preview camera would not draw it.
void OnShopLayer(engine::Node* n)
{
    n->layer = kShopLayer;
    for (engine::Node* c : n->children()) OnShopLayer(c);
}

// Builds three display spots, a camera pose for each and one camera that draws into the texture of
// the given image. The rig is returned inactive.
ShopPreviewContainer* BuildPreviewRig(engine::Node* sceneRoot, ui::RawImage* image)
{
    engine::Node* rig = Node3D("ShopPreviewContainer", sceneRoot, kRigPosition);
    auto* c = rig->AddComponent<ShopPreviewContainer>();

    // The character: a turret that only poses, wearing the equipped skin.
    c->m_characterRotationNode = Node3D("CharacterRotationNode", rig, {0.f, 0.f, 0.f});
    const auto& turrets = Session::assets().mergeObjects;
    // Index 4, the fifth merge object, is the model shown. With fewer than five the character spot
    // stays empty and the rest of the rig is built as usual.
    if (turrets.size() >= 5) {
        engine::Node* turret = engine::Instantiate(turrets[4], c->m_characterRotationNode);
        if (turret) {
            // Both components are disabled while the node stays active, so the model is drawn
            // without acting as a turret or being merged. Either may be absent.
            if (auto* t = turret->GetComponent<Turret>()) t->SetEnabled(false);
            if (auto* m = turret->GetComponent<MergeObject>()) m->SetEnabled(false);
            if (engine::Node* label = turret->FindInDescendants("Level")) label->SetActive(false);
            turret->SetLocalPosition({0.f, -0.8f, 0.f});
            turret->SetLocalScale(glm::vec3(1.6f));
            OnShopLayer(turret);
        }
    }
    // The spots are 40 apart and the camera sees about 3 units to either side at its distance, so
    // one preview does not show up in another.
    const glm::vec3 places[3] = {{0.f, 0.f, 0.f}, {40.f, 0.f, 0.f}, {80.f, 0.f, 0.f}};
    const char* names[3] = {"CharacterPreview", "TilePreview", "EffectPreview"};
    for (int t = 0; t < 3; ++t) {
        engine::Node* rotation = Node3D("RotationNode", rig, places[t]);
        if (t == 0) {
            // The character tab needs no object of its own.
            c->m_previewParents[0] = c->m_characterRotationNode;
            c->m_rotationNodes[0] = rotation;
        } else {
            // The preview's parent hangs under the rotation node, so it can be scaled on its own:
            // 1.4 for the tile and 2.5 for the effect.
            engine::Node* parent = Node3D(names[t], rotation, {0.f, 0.f, 0.f});
            parent->SetLocalScale(glm::vec3(t == 1 ? 1.4f : 2.5f));
            c->m_previewParents[static_cast<std::size_t>(t)] = parent;
            c->m_rotationNodes[static_cast<std::size_t>(t)] = rotation;
        }
        // The tile is viewed from 4.5 up and the others from 2.5. With the aim points below this
        // tilts the view down by about 32 degrees for the tile and 16 for the others, so the
        // tile's top face shows.
        engine::Node* target = Node3D("CameraTarget", rig, places[t] + glm::vec3(0.f, t == 1 ? 4.5f : 2.5f, -7.5f));
        // LookAt gets a world point, hence the rig's position in the sum. Adding the local offset
        // works because the rig is moved but not turned or scaled.
        target->LookAt(rig->position() + places[t] + glm::vec3(0.f, t == 1 ? -0.2f : 0.4f, 0.f));
        c->m_cameraTargets[static_cast<std::size_t>(t)] = target;
    }

    // Starts at the position of the first camera target, though without its tilt.
    engine::Node* camNode = Node3D("PreviewCamera", rig, {0.f, 2.5f, -7.5f});
    auto* holder = rig->AddComponent<PreviewTarget>();
    holder->target = std::make_unique<engine::gfx::RenderTarget>(kPreviewPixels, kPreviewPixels);
    auto* cam = camNode->AddComponent<engine::gfx::Camera>();
    cam->fieldOfView = 40.f;
    // Just the one bit, so level geometry stays out of the preview even where it would be in
    // range.
    cam->cullingMask = 1u << kShopLayer;
    cam->clearMode = engine::gfx::ClearMode::SolidColor;
    cam->backgroundColor = Rgb(0x24335A);
    cam->target = holder->target.get();
    cam->depth = -10.f;
    cam->drawOverlays = false;
    c->m_previewCamera = camNode;
    image->renderTarget(holder->target.get());
    // Switched off once it is complete, so the preview costs no drawing until the rig is
    // activated.
    rig->SetActive(false);
    return c;
}

engine::Template TabTemplate()
{
    return engine::Template("ShopTabBtn", [](engine::Node& root) {
        // The size must come before Button, which reads it to lay out the face.
        ui::Rt(&root)->sizeDelta({220.f, 140.f});
        auto* tab = root.AddComponent<ShopTabBtn>();
        ButtonStyle style = IconStyle("Yellow", "Icon/Shop");
        style.iconSize = 110.f;
        tab->m_pushBtn = Button(&root, style);
        // The open tab is framed in white, its colours kept.
        engine::Node* skin = tab->m_pushBtn->Skin()->node();
        // Larger than the 220 by 140 tab and lowered by 4 because the button's shadow hangs 12
        // below the body. The frame ends 12 above the body and 8 below the shadow.
        engine::Node* selector = Box("Selector", skin, kCenter, {0.f, -4.f}, {248.f, 172.f});
        Picture(selector, "RoundRectOutline", Rgb(0xFFFFFF));
        selector->SetActive(false);
        tab->m_pushBtn->Skin()->m_selectorGOArray = {selector};
    });
}

engine::Template SkinButtonTemplate()
{
    return engine::Template("SkinBtn", [](engine::Node& root) {
        ui::Rt(&root)->sizeDelta({kItemSide, kItemSide});
        auto* item = root.AddComponent<SkinBtn>();
        // The icon has to be given here even though it is a plain circle: Button creates the Icon
        // node just for a non-null sprite, and that node is looked up below.
        ButtonStyle style = IconStyle("White", "Circle");
        style.iconSize = kItemSide * 0.74f;
        auto* button = Button(&root, style);
        item->m_pushBtn = button;
        Nimbo::UI::PushButtonSkin* skin = button->Skin();
        engine::Node* skinNode = skin->node();
        if (engine::Node* icon = skinNode->FindInDescendants("Icon")) {
            engine::Node* outline = Box("IconOutline", skinNode, kCenter, {0.f, 0.f}, {kItemSide * 0.9f, kItemSide * 0.9f});
            // Button creates shadow, body, gloss and icon at 0 to 3. Inserting at 2 pushes the
            // gloss to 3 and the icon to 4, so this number depends on the order in Button.
            outline->SetSiblingIndex(2); // above the body, under the gloss and the icon
            auto* img = Picture(outline, "Glow");
            skin->m_skinTitleIconOutlines = {img};
            button->m_configTitleIconOutlineSprite = img->sprite();
            // The outline is registered with the icon, so the item can treat the two as one
            // graphic.
            item->m_itemGraphics = {icon, outline};
        }
        // Added after the face so the veil covers the icon. The question mark is its child, so
        // switching this node handles both.
        engine::Node* locked = Full("LockedOverlay", skinNode);
        auto* veil = Picture(locked, "RoundRect", Rgb(0x0B1020, 0.55f));
        item->m_blackColorOverlayArray = {veil};
        Label(Box("QuestionMark", locked, kCenter, {0.f, 0.f}, {kItemSide, kItemSide}), "?", {96.f, Rgb(0xFFFFFF, 0.9f)});
        item->m_lockedOverlays = {locked};
        engine::Node* rv = Box("RvCache", skinNode, kBottom, {0.f, 26.f}, {kItemSide - 20.f, 44.f});
        Picture(rv, "Pill", Rgb(0x2E9BFF));
        item->m_rvCountText = Label(Full("Label", rv), "VIDEO", {30.f});
        // A video item plays a video when tapped: it wears the AD mark too.
        item->m_rvCacheArray = {rv, AdMarkOn(skinNode)};
        engine::Node* tick = Box("EquippedTick", skinNode, kTopRight, {-26.f, -26.f}, {56.f, 56.f});
        Picture(tick, "Circle", Rgb(0x3FD44B));
        Label(Full("Label", tick), "E", {36.f});
        tick->SetActive(false);
        skin->m_equippedTickGOArray = {tick};
        engine::Node* fx = Full("UnlockFX", skinNode);
        // The glow is 1.6 times the item's side, about 282 wide, so it spills over the
        // neighbouring items.
        Picture(Box("Glow", fx, kCenter, {0.f, 0.f}, {kItemSide * 1.6f, kItemSide * 1.6f}), "Glow", Rgb(0xFFE280));
        fx->SetActive(false);
        skin->m_unlockFXGO = fx;
        skin->m_unlockPS = Celebration(skinNode, Cheer::Sparkle);
        // Shown by the skin for legendary items only; plays whenever it is switched on.
        skin->m_loopPS = Celebration(skinNode, Cheer::Glint);
        skin->m_loopPS->playOnEnable = true;
        // Has to start inactive: with playOnEnable set, activating the node is what starts the
        // effect.
        skin->m_loopPS->node()->SetActive(false);
    });
}

ui::GridLayoutGroup* Grid(engine::Node* node, glm::vec2 cell, glm::vec2 spacing, int columns)
{
    auto* g = node->AddComponent<ui::GridLayoutGroup>();
    g->cellSize = cell;
    g->spacing = spacing;
    // With a fixed column count the children wrap into rows by themselves, so ten items in five
    // columns make two rows.
    g->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = columns;
    g->childAlignment = ui::TextAlignment::Center;
    return g;
}
} // namespace

// The interface goes under the canvas and the preview rig under the scene root, and the main
// camera found there is changed too. The returned panel is inactive.
ShopPanel* BuildShopPanel(engine::Node* canvas, engine::Node* sceneRoot)
{
    engine::physics::LayerMask::SetLayerName(kShopLayer, "Shop");
    // Clears one bit and leaves the main camera's other layers alone. The camera must exist by
    // now; one created later would still have the shop layer in its mask.
    if (engine::Node* main = sceneRoot->FindInDescendants("MainCamera"))
        if (auto* cam = main->GetComponent<engine::gfx::Camera>()) cam->cullingMask &= ~(1u << kShopLayer);

    engine::Node* root = PanelRoot("ShopPanel", canvas);
    // Added directly rather than through Picture, so its raycast setting is not switched off as it
    // is for pictures.
    root->AddComponent<ui::Image>()->color(Rgb(0x141D33));
    auto* shop = root->AddComponent<ShopPanel>();
    shop->m_tabBtnTemplate = TabTemplate();
    shop->m_skinBtnTemplate = SkinButtonTemplate();

    engine::Node* top = Box("PreviewBlock", root, kTop, {0.f, -470.f}, {1000.f, 620.f});
    Backing(Full("Backing", top), 0.7f);
    Label(Box("Title", top, kTop, {0.f, -50.f}, {600.f, 90.f}), "SHOP", {80.f, Rgb(0xFFD54D)});
    engine::Node* preview = Box("PreviewImage", top, kCenter, {0.f, -30.f}, {500.f, 500.f});
    auto* image = preview->AddComponent<ui::RawImage>();
    image->raycastTarget = false;
    // Has the same place and size as the preview image, whose raycasts are off, so a drag over the
    // picture is meant for this area.
    engine::Node* slide = Box("SlideAreaPreview", top, kCenter, {0.f, -30.f}, {500.f, 500.f});
    shop->m_slideAreaPreview = slide->AddComponent<InputControllers::SlideArea>();
    // The raw image must exist before this call, because the rig puts its render target into it.
    shop->m_shopPreviewContainer = BuildPreviewRig(sceneRoot, image);
    // Stars around whatever was just equipped; the shop moves them onto its tab's preview.
    engine::Node* equip = Node3D("EquipParticles", shop->m_shopPreviewContainer->node(), {0.f, 0.f, 0.f});
    shop->m_equipParticles = Content::Effects::AddStarBurst(*equip, Rgb(0xFFD54D));
    // Runs after the burst is added, so nodes created for the burst get the layer too.
    OnShopLayer(equip);
    shop->m_containerMoveArray.push_back(MoveFade(top, {0.f, 700.f}));

    engine::Node* home = Box("HomeBtn", root, kTopLeft, {100.f, -250.f}, {130.f, 130.f});
    shop->m_homeBtn = Button(home, IconStyle("Red", "Icon/Home"));

    engine::Node* body = Box("ItemsBlock", root, kTop, {0.f, -1270.f}, {1040.f, 1000.f});
    engine::Node* tabs = Box("TabBtnParent", body, kTop, {0.f, -80.f}, {720.f, 150.f});
    // Three tabs need 3 * 220 + 2 * 20 = 700 of the 720 available.
    Grid(tabs, {220.f, 140.f}, {20.f, 0.f}, 3);
    shop->m_tabBtnParent = tabs;

    engine::Node* rvLine = Box("BigSkinBtnLineContainer", body, kTop, {0.f, -260.f}, {1000.f, 190.f});
    Backing(Full("Backing", rvLine), 0.5f);
    Label(Box("Title", rvLine, kLeft, {110.f, 0.f}, {200.f, 60.f}), "VIDEOS", {40.f, Rgb(0x8CCBFF)});
    engine::Node* rvRow = Box("RVSkinBtnParent", rvLine, kCenter, {90.f, 0.f}, {600.f, kItemSide});
    Grid(rvRow, {kItemSide, kItemSide}, {60.f, 0.f}, 2);
    shop->m_bigSkinBtnLineContainer = rvLine;
    shop->m_RVSkinBtnParent = rvRow;

    // Two rows of items and the gap of 20 between them make 372. The grid ends 746 below the
    // block's top, above the page dots, which begin at 782.
    engine::Node* grid = Box("GridSkinBtnParent", body, kTop, {0.f, -560.f}, {1000.f, 2.f * kItemSide + 20.f});
    Grid(grid, {kItemSide, kItemSide}, {16.f, 20.f}, 5);
    shop->m_gridSkinBtnParent = grid;

    // The page row keeps clear of the items above and the buttons below.
    engine::Node* pages = Box("PagePointManager", body, kTop, {0.f, -812.f}, {300.f, 60.f});
    auto* points = pages->AddComponent<ShopPagePoints>();
    // The dots stand at -60, -20, 20 and 60, centred between the arrows. Another dot needs a new
    // start offset to stay centred.
    for (int i = 0; i < 4; ++i)
        points->m_points.push_back(Picture(Box("Point" + std::to_string(i), pages, kCenter, {-60.f + 40.f * i, 0.f}, {28.f, 28.f}), "Circle"));
    shop->m_pagePointManager = points;
    engine::Node* left = Box("LeftArrowBtn", body, kTop, {-260.f, -812.f}, {130.f, 110.f});
    shop->m_leftArrowBtn = Button(left, TitleStyle("Blue", "<", 80.f));
    engine::Node* right = Box("RightArrowBtn", body, kTop, {260.f, -812.f}, {130.f, 110.f});
    shop->m_rightArrowBtn = Button(right, TitleStyle("Blue", ">", 80.f));
    // Tabs, video row, grid and page controls are children of this block, so they move and fade as
    // one.
    shop->m_containerMoveArray.push_back(MoveFade(body, {0.f, -900.f}));

    engine::Node* buy = Box("RandomBuyBtn", root, kBottom, {-250.f, 170.f}, {460.f, 200.f});
    shop->m_randomBuyBtn = Button(buy, TitleStyle("Green", "RANDOM", 60.f, true, 56.f));
    engine::Node* free = Box("FreeMoneyRVBtn", root, kBottom, {250.f, 170.f}, {460.f, 200.f});
    shop->m_freeMoneyRVBtn = Button(free, TitleStyle("Blue", "GET COINS", 52.f, true, 56.f));
    // Comes after Button, since the mark is placed on the skin made there. It also switches the
    // button to ad mode.
    AdMark(shop->m_freeMoneyRVBtn);
    // The button's top edge is 270 above the bottom, so dropping by 400 takes it right off the
    // screen.
    shop->m_containerMoveArray.push_back(MoveFade(buy, {0.f, -400.f}));
    shop->m_containerMoveArray.push_back(MoveFade(free, {0.f, -400.f}));

    // Comes last so that the click blocker lies over everything built above.
    FinishPanel(shop, root);
    return shop;
}

} // namespace Nimbo::Content::screens
