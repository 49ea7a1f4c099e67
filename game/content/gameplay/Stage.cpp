/*
 * Builds the stage as node trees in two independent halves. LevelTemplate wraps a lambda that
 * fills a root with a Level, its planet spawn point, five phase cameras and the finisher, and
 * stores pointers to them in the Level's fields. BuildStage hangs the lasting part under the main
 * scene's root: the real camera with its brain and shaker, the managers, and last the merge grid,
 * which it hands to the game manager. Both halves make their virtual cameras through PhaseCamera
 * and share the framing constants below.
 */
#include "game/content/gameplay/Stage.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/app/MLSGameManager.h"
#include "game/app/Scenes.h"
#include "game/content/gameplay/Effects.h"
#include "game/content/gameplay/Look.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/Finisher.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/InputManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/MergingController.h"
#include "game/render/ScreenShaker.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Cosmetics.h"
#include "game/render/FXManager.h"
#include "game/render/FxSpawner.h"
#include "game/render/InstancedRenderer.h"

namespace Nimbo::Content {

using engine::gfx::VirtualCamera;

namespace {
constexpr float kMenuFieldOfView = 50.f; // the start camera, behind the main panel
// Play is framed for 9:16 with the grid above the HUD's two bottom rows and
// the planet under the top strip; narrower phones keep those sides and show
// more sky, mostly above the planet, and wider ones more at the sides.
constexpr float kFramedAspect = 9.f / 16.f;
constexpr float kFramedAnchor = 0.25f;
constexpr float kPlayFieldOfView = 55.f;
// The main camera, GameCamera and LevelCamera all take their place, aim and field of view from the
// kPlay constants, so passing from one to another does not move the picture. Change the pose here
// rather than at one of the three.
const glm::vec3 kPlayCameraAt{0.f, 4.5f, -33.f};
const glm::vec3 kPlayLookAt{0.f, -5.f, 0.f};
const glm::vec3 kGridCentre{0.f, -5.f, -13.4f};
constexpr int kColumns = 3;
constexpr int kRows = 4;
// Centre to centre. The rims are 2.2 wide, so neighbours stand 0.1 apart, and the 2.1 colliders
// leave 0.2 between them; a smaller step than 2.2 would make the rims overlap.
constexpr float kTileStep = 2.3f;

// The position is set before LookAt because the aim depends on where the node stands. The camera
// starts at priority 0, so a caller that wants it live has to raise it, as BuildStage does for
// GameCamera.
VirtualCamera* PhaseCamera(engine::Node& parent, const char* name, const glm::vec3& at, const glm::vec3& lookAt, float fov)
{
    engine::Node* n = engine::Node::Create(name, &parent);
    n->SetPosition(at);
    n->LookAt(lookAt);
    auto* cam = n->AddComponent<VirtualCamera>();
    cam->lens.fieldOfView = fov;
    cam->priority(0);
    return cam;
}

// Position has entries for axes 0 and 1 and orientation for axis 2 alone, which keeps the shake in
// the picture's plane: sideways, up and down, and roll, with no push toward the planet.
engine::gfx::NoiseProfile ShakeNoise()
{
    engine::gfx::NoiseProfile p;
    p.position[0] = {{7.f, 0.08f}, {13.f, 0.04f}};
    p.position[1] = {{9.f, 0.08f}, {17.f, 0.03f}};
    p.orientation[2] = {{8.f, 0.6f}};
    return p;
}

// The look of one grid tile: a slab with a slightly wider rim, both drawn through one
// InstancedRenderer and recoloured through TileStyle. The meshes are made inside the lambda, so
// each run has its own vertex colours to change.
engine::Template TileModel()
{
    return engine::Template("TileModel", [](engine::Node& root) {
        const glm::vec4 top(0.78f, 0.8f, 0.86f, 1.f);
        auto mesh = engine::gfx::CreateBox({2.05f, 0.3f, 2.05f});
        // Colours are per vertex, so the list must be as long as the positions. MarkChanged comes
        // after the edit, to tell the mesh that its data differ.
        mesh->colors.assign(mesh->positions.size(), top);
        mesh->MarkChanged();
        auto* r = root.AddComponent<engine::gfx::MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = Look::Toon();
        // A rim under the slab: the tile style's second colour.
        engine::Node* rimNode = engine::Node::Create("Rim", &root);
        // The slab spans -0.15 to 0.15 in height and the lowered rim -0.18 to 0.02, so the rim
        // shows 0.03 below and 0.075 on each side, and its top face stays hidden inside the slab.
        rimNode->SetLocalPosition({0.f, -0.08f, 0.f});
        auto rimMesh = engine::gfx::CreateBox({2.2f, 0.2f, 2.2f});
        rimMesh->colors.assign(rimMesh->positions.size(), top);
        rimMesh->MarkChanged();
        auto* rim = rimNode->AddComponent<engine::gfx::MeshRenderer>();
        rim->mesh = rimMesh;
        rim->sharedMaterial = Look::Toon();
        auto* ir = root.AddComponent<InstancedRenderer>();
        ir->attachedRenderer.emplace_back(r);
        ir->attachedRenderer.emplace_back(rim);
        auto* style = root.AddComponent<TileStyle>();
        // Slab and rim go into separate lists so that a style can give them different colours.
        // Each renderer is paired with the colour its mesh was painted with above.
        style->m_topParts = {{r, top}};
        style->m_rimParts = {{rim, top}};
        const auto material = Look::Toon();
        // Walks the shader's own property count instead of a fixed list, so a property added to
        // the toon shader is registered here without a change.
        for (int i = 0; i < material->shader()->propertyCount(); ++i) ir->AddSerializedProperty(i, *material);
    });
}

// Lays out kRows by kColumns tiles around kGridCentre, then adds the controller that picks them by
// ray. The returned area belongs to the node tree under parent.
MergeArea* BuildGrid(engine::Node& parent)
{
    engine::Node* areaNode = engine::Node::Create("MergeArea", &parent);
    areaNode->SetPosition(kGridCentre);
    auto* area = areaNode->AddComponent<MergeArea>();
    area->m_useSave = true;
    engine::Node* tiles = engine::Node::Create("Tiles", areaNode);
    area->m_tilesParent = tiles;
    // Both templates are made once, ahead of the loop, and used for all twelve tiles.
    const engine::Template model = TileModel();
    const engine::Template sparkle = Effects::TileSpawn();
    const int tileLayer = GameplayLayers::Named("Tile");
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // Numbered row by row: row 2, column 1 gives 2 * 3 + 1, so Tile_7. Swapping the loops
            // would keep the names, but changing kColumns renumbers the tiles after the first row.
            engine::Node* t = engine::Node::Create("Tile_" + std::to_string(row * kColumns + col), tiles);
            t->layer = tileLayer;
            // The offsets 1 and 1.5 are half of columns - 1 and rows - 1, which centres the grid
            // on its node; they must change with the counts. Tile_7 lands at x = 0 and z = 0.5 *
            // 2.3 = 1.15.
            t->SetLocalPosition({(static_cast<float>(col) - 1.f) * kTileStep, 0.f,
                                 (static_cast<float>(row) - 1.5f) * kTileStep});
            auto* box = t->AddComponent<engine::physics::BoxCollider>();
            box->size({2.1f, 0.4f, 2.1f});
            engine::Node* anchor = engine::Node::Create("ObjectAnchor", t);
            // Half the slab's 0.3 height, which is the level of its top face, so objects stand on
            // the tile and not in it.
            anchor->SetLocalPosition({0.f, 0.15f, 0.f});
            engine::Node* fx = engine::Instantiate(sparkle, t);
            auto* tile = t->AddComponent<MergeTile>();
            tile->m_objectTRS = anchor;
            // When no effect node was made, the tile gets a null particle system.
            tile->m_objectSpawnParticles = fx ? fx->GetComponent<engine::gfx::ParticleSystem>() : nullptr;
            tile->m_tileModel = model;
        }
    auto* controller = engine::Node::Create("MergingController", areaNode)->AddComponent<MergingController>();
    // Built from the same layer the tiles were given in the loop; if the two differ, the
    // controller's rays miss the grid.
    controller->raycastPossibleLayers = engine::physics::LayerMask::Of(tileLayer);
    controller->m_mergeArea = area;
    controller->m_canSwapObjectOnEmptyTiles = true;
    return area;
}
} // namespace

engine::Template LevelTemplate()
{
    return engine::Template("Level_1", [](engine::Node& root) {
        auto* level = root.AddComponent<Level>();
        level->currencyKeys = {"Soft"};
        level->m_planetSpawnTransform = engine::Node::Create("PlanetSpawn", &root);
        engine::Node* cams = engine::Node::Create("Cameras", &root);
        level->m_startVirtualCamera = PhaseCamera(*cams, "StartCamera", {0.f, 6.f, -40.f}, {0.f, -3.f, 0.f}, kMenuFieldOfView);
        level->m_levelVirtualCamera = PhaseCamera(*cams, "LevelCamera", kPlayCameraAt, kPlayLookAt, kPlayFieldOfView);
        // Slightly left of the play camera and aimed across to the right, with a field of view two
        // degrees wider.
        level->m_finisherVirtualCamera = PhaseCamera(*cams, "FinisherCamera", {-1.75f, 4.5f, -32.9f}, {1.4f, -5.f, 0.f}, 57.f);
        // From the right and above: the whole grid in view, the planet behind it.
        level->m_levelWonVirtualCamera = PhaseCamera(*cams, "WonCamera", {5.f, 8.f, -34.f}, {-2.f, -5.f, -5.f}, 45.f);
        level->m_levelFailedVirtualCamera = PhaseCamera(*cams, "FailedCamera", {0.f, 10.f, -38.f}, {0.f, -4.f, 0.f}, 55.f);
        level->m_finisher = engine::Node::Create("Finisher", &root)->AddComponent<Finisher>();
    });
}

// Needs parts.root and parts.gameManager to be set already, as both are dereferenced without a
// check. The order inside matters where one piece takes a pointer to an earlier one: brain, then
// shaker, then FXManager.
void BuildStage(Scene::MainSceneParts& parts)
{
    engine::Node& root = *parts.root;
    engine::Node* gameplay = engine::Node::Create("Gameplay", &root);

    engine::Node* cameraNode = engine::Node::Create("MainCamera", gameplay);
    cameraNode->tag = "MainCamera";
    cameraNode->SetPosition(kPlayCameraAt);
    cameraNode->LookAt(kPlayLookAt);
    auto* camera = cameraNode->AddComponent<engine::gfx::Camera>();
    camera->fieldOfView = kPlayFieldOfView;
    camera->fitWidthAspect = kFramedAspect;
    camera->fitWidthAnchor = kFramedAnchor;
    camera->frameSafeArea = true;
    auto* brain = cameraNode->AddComponent<engine::gfx::CameraBrain>();
    brain->defaultBlendTime = 1.f;
    auto* shaker = cameraNode->AddComponent<ScreenShaker>();
    shaker->m_noiseProfile = ShakeNoise();
    shaker->m_masterGain = 1.f;
    shaker->m_brain = brain;

    auto* cameraManager = engine::Node::Create("CameraManager", gameplay)->AddComponent<CameraManager>();
    VirtualCamera* gameCamera = PhaseCamera(*cameraManager->node(), "GameCamera", kPlayCameraAt, kPlayLookAt, kPlayFieldOfView);
    // GameCamera is the one virtual camera raised here, so it leads from the start. The same
    // pointer goes into both the shown camera and the list entry below, and the two must agree.
    gameCamera->priority(CameraManager::kLivePriority);
    cameraManager->m_showedCamera.reset(gameCamera);
    cameraManager->m_vCamList.push_back({"Game", false, CameraType::Game, gameCamera});

    auto* fx = engine::Node::Create("FXManager", gameplay)->AddComponent<FXManager>();
    fx->m_screenShaker = shaker;
    fx->m_smokeFX = Effects::PlanetBurst(glm::vec4(0.8f), glm::vec4(0.5f, 0.5f, 0.5f, 0.6f));
    fx->m_splashEffect = Effects::Impact(glm::vec4(0.6f, 0.8f, 1.f, 1.f));
    fx->m_confettiFX = Effects::ObjectRevealed(glm::vec4(1.f, 0.8f, 0.3f, 1.f));

    auto* spawner = engine::Node::Create("FxSpawner", gameplay)->AddComponent<FxSpawner>();
    // Keys and effects are parallel lists matched by position: "impact", "blast" and "sparkle" go
    // with the first, second and third effect. Add or remove entries in both at the same index.
    spawner->keys = {"impact", "blast", "sparkle"};
    spawner->effects = {Effects::Impact(glm::vec4(1.f, 0.8f, 0.4f, 1.f)), Effects::Blast(glm::vec4(1.f, 0.6f, 0.2f, 1.f), 1.f),
                        Effects::ObjectRevealed(glm::vec4(1.f))};

    auto* specials = engine::Node::Create("SpecialProjectileManager", gameplay)->AddComponent<SpecialProjectileManager>();
    specials->m_specialProjectileTargetLayerMask = engine::physics::LayerMask::GetMask({GameplayLayers::kPlanetPart});

    engine::Node::Create("InputManager", gameplay)->AddComponent<InputControllers::InputManager>();

    parts.gameManager->mergeArea = BuildGrid(*gameplay);
}

} // namespace Nimbo::Content
