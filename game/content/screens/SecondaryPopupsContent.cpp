// The small popups: the new turret (its model turning in a texture, and what
// it earns per minute), the leave-game question and the rating question;
// and the camera rig that draws the new turret.

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Rotation.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RawImage.h"
#include "game/content/gameplay/Arsenal.h"
#include "game/content/screens/Celebration.h"
#include "game/content/screens/PopupContent.h"
#include "game/content/screens/PopupKit.h"
#include "game/content/screens/ScreenKit.h"
#include "game/gameplay/AutoRotate.h"
#include "game/render/UnlockTurretRenderer.h"
#include "game/screens/LeaveGamePopup.h"
#include "game/screens/LeaveLevelPopup.h"
#include "game/screens/RatingPopup.h"
#include "game/screens/TurretUnlockPopup.h"
#include "game/ui/PushButton.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Content::screens {

namespace ui = engine::ui;
using namespace Scene::MainScene::UI;

namespace {
// Far below the play area, out of every other camera's sight.
constexpr glm::vec3 kRigPosition{0.f, -1000.f, 0.f};
// One number for both sides: the popup's view is square too, so the picture is scaled evenly.
constexpr int kRenderTextureSize = 512;
} // namespace

// The models hang on a spinning pivot while the camera hangs on the rig itself, so the turret
// turns in front of a still camera. Build the rig before the popup, which takes the texture from
// the returned renderer.
UnlockTurretRenderer* BuildUnlockTurretRig(engine::Node* sceneRoot)
{
    engine::Node* rig = engine::Node::Create("UnlockTurretRig", sceneRoot);
    rig->SetLocalPosition(kRigPosition);
    auto* renderer = rig->AddComponent<UnlockTurretRenderer>();
    // The renderer shares ownership of the texture, but the camera and the popup's image get a
    // bare pointer to it. Replacing it later would mean setting both of those again.
    renderer->m_renderTexture = std::make_shared<engine::gfx::RenderTarget>(kRenderTextureSize, kRenderTextureSize);

    engine::Node* pivot = engine::Node::Create("TurretPivot", rig);
    auto* spin = pivot->AddComponent<AutoRotate>();
    spin->m_rotationSpeed = {0.f, 45.f, 0.f};
    spin->m_useLocalSpace = true;
    // The list starts at level 2, so the model of level L is at index L - 2: level 5 is at index
    // 3. Code that picks a model by level has to allow for that shift.
    for (int level = 2; level <= kTurretLevels; ++level) {
        engine::Node* model = engine::Instantiate(TurretModelTemplate(level), pivot);
        // Its shadow would stretch the play area's shadow map down to here.
        for (auto* r : model->GetComponentsInChildren<engine::gfx::MeshRenderer>(true)) r->castShadows = false;
        // The models stand on the same spot under the pivot, so they start switched off and two
        // active at once would overlap.
        model->SetActive(false);
        renderer->m_turretModels.push_back(model);
    }

    engine::Node* cameraNode = engine::Node::Create("UnlockTurretCamera", rig);
    const glm::vec3 eye{0.f, 1.7f, -4.4f};
    const glm::vec3 look{0.f, 0.75f, 0.f};
    cameraNode->SetLocalPosition(eye);
    // Eye and target are both relative to the rig, which is moved but not turned. The difference
    // (0, -0.95, 4.4) tilts the camera down by about 12 degrees, from about 4.5 units away.
    cameraNode->SetLocalRotation(engine::LookRotation(look - eye));
    auto* camera = cameraNode->AddComponent<engine::gfx::Camera>();
    // At 4.5 units, 34 degrees take in about 2.75 units both ways, as the texture is square. A
    // larger model needs a wider angle or a camera further back.
    camera->fieldOfView = 34.f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 20.f;
    camera->clearMode = engine::gfx::ClearMode::SolidColor;
    camera->backgroundColor = Rgb(0x1B2440);
    camera->target = renderer->m_renderTexture.get();
    camera->drawOverlays = false;
    // The camera does not redraw by itself each frame, so it is handed to the renderer below,
    // which holds both it and the texture.
    camera->renderEveryFrame = false;
    renderer->m_renderCamera = camera;
    return renderer;
}

Nimbo::UI::TurretUnlockPopup* BuildTurretUnlockPopup(engine::Node* popups, UnlockTurretRenderer* rig)
{
    engine::Node* root = PopupRoot("TurretUnlockPopup", popups);
    auto* popup = root->AddComponent<Nimbo::UI::TurretUnlockPopup>();
    popup->m_canvasGroup = root->AddComponent<ui::CanvasGroup>();
    // The popup starts transparent, so activating the root is not enough to make it visible; the
    // group's alpha has to be raised as well.
    popup->m_canvasGroup->alpha = 0.f;
    popup->m_unlockTurretRenderer = rig;
    engine::Node* card = Card(root, {880.f, 1180.f}, "NEW TURRET!");
    engine::Node* view = Box("UnlockTurretView", card, kCenter, {0.f, 90.f}, {600.f, 600.f});
    // The frame is 600 wide and the model view over it 570, which leaves a gold border of 15 on
    // each side.
    Picture(Full("Frame", view), "RoundRect", Rgb(0xFFC61A));
    auto* image = Box("Model", view, kCenter, {0.f, 0.f}, {570.f, 570.f})->AddComponent<ui::RawImage>();
    image->raycastTarget = false;
    // The rig may be null: the popup is still built, with no texture in its view. The texture is
    // read once here, so a rig made later would not reach the image.
    if (rig) image->renderTarget(rig->m_renderTexture.get());
    engine::Node* production = Box("Production", card, kBottom, {0.f, 300.f}, {640.f, 110.f});
    Backing(production, 0.7f);
    Picture(Box("Coin", production, kLeft, {60.f, 0.f}, {84.f, 84.f}), "Coin");
    popup->m_productionText = Label(Box("ProductionText", production, kCenter, {40.f, 0.f}, {480.f, 90.f}), "0/min",
                                    {64.f, Rgb(0xFFD54D)});
    popup->m_closeButton =
        Button(Box("CloseButton", card, kBottom, {0.f, 130.f}, {460.f, 170.f}), TitleStyle("Green", "GREAT!", 62.f));
    // Uses the same offset of 90 as the turret view, so the effect is centred on the turret. Move
    // the two together.
    popup->m_celebrationPS = Celebration(card, Cheer::Legendary, kCenter, {0.f, 90.f});
    FinishPopup(popup, root);
    return popup;
}

namespace {
// A question with STAY (declines) and LEAVE (accepts), under the buttons' given names.
struct StayOrLeave {
    // These are bare pointers; both callers pass string literals, which live as long as the
    // program.
    const char* root;
    const char* title;
    const char* question;
    // The node name differs between the popups, DeclineButton in one and StayButton in the other,
    // while the caption is STAY in both. Code that finds the button by name depends on it.
    const char* stayName;
    const char* leaveName;
};

// P must be a component with m_declineButton and m_acceptButton, and FinishPopup must accept it.
// The two popups share the layout and differ in class, texts and node names.
template <class P> P* BuildStayOrLeavePopup(engine::Node* popups, const StayOrLeave& q)
{
    engine::Node* root = PopupRoot(q.root, popups);
    auto* popup = root->AddComponent<P>();
    engine::Node* card = Card(root, {860.f, 720.f}, q.title);
    Label(Box("QuestionText", card, kCenter, {0.f, 60.f}, {760.f, 160.f}), q.question, {48.f, Rgb(0xE9EDF3)});
    // Centred at -190 and 340 wide, it spans -360 to -20, and its partner spans 20 to 360. That
    // leaves 40 between them and 70 to the card's edges.
    popup->m_declineButton = Button(Box(q.stayName, card, kBottom, {-190.f, 130.f}, {340.f, 160.f}),
                                    TitleStyle("Green", "STAY", 58.f));
    popup->m_acceptButton = Button(Box(q.leaveName, card, kBottom, {190.f, 130.f}, {340.f, 160.f}),
                                   TitleStyle("Red", "LEAVE", 58.f));
    FinishPopup(popup, root);
    return popup;
}
} // namespace

LeaveGamePopup* BuildLeaveGamePopup(engine::Node* popups)
{
    return BuildStayOrLeavePopup<LeaveGamePopup>(
        popups, {"LeaveGamePopup", "LEAVE GAME?", "Your progress is saved.\nCome back soon!", "DeclineButton", "AcceptButton"});
}

LeaveLevelPopup* BuildLeaveLevelPopup(engine::Node* popups)
{
    return BuildStayOrLeavePopup<LeaveLevelPopup>(
        popups, {"LeaveLevelPopup", "LEAVE THE LEVEL?", "The planet waits as you left it.", "StayButton", "LeaveButton"});
}

// Built apart from the stay-or-leave popups because its answers go into other fields and have
// their own captions and colours.
RatingPopup* BuildRatingPopup(engine::Node* popups)
{
    engine::Node* root = PopupRoot("RatingPopup", popups);
    auto* popup = root->AddComponent<RatingPopup>();
    engine::Node* card = Card(root, {860.f, 760.f}, "ENJOYING THE GAME?");
    Label(Box("QuestionText", card, kCenter, {0.f, 70.f}, {760.f, 160.f}), "Tell us with a rating:\nit helps a lot!",
          {48.f, Rgb(0xE9EDF3)});
    // The caption has 320 to fit in, the button's width less 20, and does not wrap. This longer
    // one is therefore set at 52 against 58 for its neighbour.
    popup->m_noLikeButton = Button(Box("NoLikeButton", card, kBottom, {-190.f, 140.f}, {340.f, 160.f}),
                                   TitleStyle("White", "NOT NOW", 52.f));
    popup->m_yesLikeButton = Button(Box("YesLikeButton", card, kBottom, {190.f, 140.f}, {340.f, 160.f}),
                                    TitleStyle("Yellow", "YES!", 58.f));
    FinishPopup(popup, root);
    return popup;
}

} // namespace Nimbo::Content::screens
