#include "game/autoplay/Autoplay.h"

#include <array>
#include <vector>

#include "engine/core/Node.h"
#include "engine/uikit/EventData.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/UiSystem.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAssets.h"
#include "game/app/GameManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/save/GameDatas.h"

namespace Nimbo::Autoplay {
namespace {
using engine::platform::InputDriver;

constexpr std::array<std::string_view, 4> kPowers = {
    "MeteoriteButton", "NukeButton", "MeteoriteRainButton", "LightningButton"};
constexpr std::array<std::string_view, 3> kBoosts = {
    "FireRateMultRVButton", "AutoClickRVButton", "MoneyMultRVButton"};
constexpr std::array<std::string_view, 3> kWinCollect = {"FiveFoldCollectBtn", "NormalCollectBtn", "NoThanksBtn"};

bool Playing()
{
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->level()) return false;
    const auto state = gm->gameState();
    return state == GameManager::GameState::InGame || state == GameManager::GameState::InFinisher;
}

bool Interactable(engine::Node* node)
{
    const auto* s = node->GetComponent<engine::ui::Selectable>();
    return !s || s->IsInteractable();
}
} // namespace

Bot::Bot(engine::Engine& engine, std::uint64_t seed) : m_engine(engine), m_finger(engine), m_rng(seed)
{
    // After the finger's own hook, so a gesture chosen now starts next frame.
    m_hook = m_engine.AddHook(engine::Phase::EndOfFrame, [this] { Think(); });
}

Bot::~Bot() { m_engine.RemoveHook(m_hook); }

void Bot::Wait(int minFrames, int maxFrames)
{
    m_wait = std::uniform_int_distribution<int>(minFrames, maxFrames)(m_rng);
}

void Bot::Think()
{
    if (m_finger.busy()) return;
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    // The simulated video covers everything: watch it to the end.
    if (TapButtonUnder("EditorRewardedVideo", "Close")) return Wait(20, 40);
    if (InputDriver::FindActive(m_engine, "WinPanel")) {
        if (TapFirst(kWinCollect)) return Wait(60, 90);
        return Wait(5, 10);
    }
    if (InputDriver::FindActive(m_engine, "GamePanel") && Playing()) {
        if (!Play()) Wait(2, 4);
        return;
    }
    // A player waits for the level to be there before starting it.
    if (GameManager::levelLoaded && TapButton("StartBtn")) return Wait(30, 60);
    Wait(5, 10);
}

bool Bot::TapButton(std::string_view name)
{
    engine::Node* node = InputDriver::FindActive(m_engine, name);
    if (!node || !Interactable(node) || !m_finger.Tap(node)) return false;
    ++m_counts.taps;
    return true;
}

bool Bot::TapButtonUnder(std::string_view root, std::string_view name)
{
    engine::Node* screen = InputDriver::FindActive(m_engine, root);
    engine::Node* node = screen ? screen->FindInDescendants(name) : nullptr;
    if (!node || !Interactable(node) || !m_finger.Tap(node)) return false;
    ++m_counts.taps;
    return true;
}

bool Bot::TapFirst(std::span<const std::string_view> names)
{
    for (std::string_view name : names)
        if (TapButton(name)) return true;
    return false;
}

bool Bot::Play()
{
    if (TryMerge() || TryBuy() || TapFirst(kPowers)) {
        Wait(1, 3);
        return true;
    }
    if (TapFirst(kBoosts)) {
        Wait(10, 20);
        return true;
    }
    if (!TapPlayfield()) return false;
    Wait(0, 2);
    return true;
}

bool Bot::TryMerge()
{
    const MergeArea* area = GameManager::Instance()->mergeArea;
    if (!area) return false;
    const int top = static_cast<int>(ApplicationManager::assets().mergeObjects.size());
    const auto& tiles = area->SpawnTiles();
    // The lowest pair first: it frees a tile soonest and costs least.
    const MergeTile* from = nullptr;
    const MergeTile* to = nullptr;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const MergeTile* a = tiles[i];
        if (!a->currentObject || a->currentMergeLevel >= top) continue;
        if (from && a->currentMergeLevel >= from->currentMergeLevel) continue;
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j]->currentObject && tiles[j]->currentMergeLevel == a->currentMergeLevel) {
                from = a;
                to = tiles[j];
                break;
            }
    }
    if (!from || !m_finger.DragWorld(from->node()->position(), to->node()->position())) return false;
    ++m_counts.drags;
    return true;
}

bool Bot::TryBuy()
{
    const GameManager* gm = GameManager::Instance();
    if (!gm->mergeArea || gm->mergeArea->AvailableSpawnTiles().empty() || !gm->level()->canInteractWithMap) return false;
    const GameDatas& d = ApplicationManager::datas();
    const int n = d.nbrOfMergeObjectSpawned();
    const std::uint64_t price = n == 0 ? 0 : static_cast<std::uint64_t>(30 * n - 10);
    return d.GetCurrencyValue("Soft") >= price && TapButton("NeedNewTurretButton");
}

bool Bot::TapPlayfield()
{
    const Planet* planet = GameManager::Instance()->level()->currentPlanet.get();
    if (!planet) return false;
    const auto centre = InputDriver::WorldToScreen(planet->node()->position());
    if (!centre) return false;
    const glm::vec2 size = InputDriver::ScreenSize();
    std::uniform_real_distribution<float> jitter(-0.08f, 0.08f);
    const glm::vec2 at = *centre + glm::vec2(jitter(m_rng) * size.x, jitter(m_rng) * size.x);
    // Anywhere but on a control: a tap there would press it.
    if (const engine::ui::Graphic* top = engine::ui::UiSystem::Get().events().RaycastTop(at))
        if (engine::ui::GetEventHandler<engine::ui::IPointerClickHandler>(top->node())) return false;
    m_finger.TapScreen(at);
    ++m_counts.screenTaps;
    return true;
}

} // namespace Nimbo::Autoplay
