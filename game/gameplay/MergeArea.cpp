/*
 * Runs the grid of tiles on which turrets spawn and merge, and keeps it in step with the save.
 * BuildTiles collects the tiles once, the level-loaded event fills them from the saved records or
 * resets them, and RebuildAvailableTiles then lists the free ones. A spawn picks from that list at
 * random, raises the spawn counter, hands the level to the tile and saves. The list itself changes
 * through UpdateTileAvailbilty, not in the spawn methods. The level and object queries scan all
 * tiles instead, where a set currentObject means occupied.
 */
#include "game/gameplay/MergeArea.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameAssets.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

namespace {
bool InPlay()
{
    const GameFlow* gm = GameFlow::Current();
    return gm && gm->inPlay();
}
} // namespace

int MergeArea::MaxLevel()
{
    // Level n uses template n - 1, so the number of templates is also the highest level.
    return Session::isInitialized() ? static_cast<int>(Session::assets().mergeObjects.size()) : 0;
}

void MergeArea::Awake()
{
    m_onLevelLoaded = GameFlow::onLevelLoaded.Subscribe([this] { SetupLevelMergeArea(); });
}

void MergeArea::OnDestroy() { m_onLevelLoaded.Unsubscribe(); }

void MergeArea::Start() { BuildTiles(); }

// Start and the level-loaded event both lead here, in whichever order they come. Without m_built
// the later call would list every tile as free again.
void MergeArea::BuildTiles()
{
    if (m_built) return;
    m_built = true;
    m_spawnTiles.clear();
    m_availableSpawnTiles.clear();
    if (!m_tilesParent) return;
    // Child order gives each tile its index, and saved records name tiles by that index:
    // reordering the children moves saved turrets to other tiles.
    for (engine::Node* child : m_tilesParent->children())
        if (auto* tile = child->GetComponent<MergeTile>()) {
            m_spawnTiles.push_back(tile);
            m_availableSpawnTiles.push_back(tile);
        }
}

void MergeArea::SetupLevelMergeArea()
{
    BuildTiles();
    if (m_useSave) LoadSavedMergeObjects(false);
    else
        for (MergeTile* tile : m_spawnTiles) tile->ResetTile();
    RebuildAvailableTiles();
}

// Tiles set up before they know their grid could not report themselves.
void MergeArea::RebuildAvailableTiles()
{
    m_availableSpawnTiles.clear();
    for (MergeTile* tile : m_spawnTiles)
        if (!tile->currentObject) m_availableSpawnTiles.push_back(tile);
}

// Brings the records to one per tile in tile order, then spawns the turrets they name. With reset
// it only blanks the records; objects already on the tiles are not touched here.
void MergeArea::LoadSavedMergeObjects(bool reset)
{
    if (!m_useSave) return;
    BuildTiles();
    auto& records = Session::datas().GetAllMergeObjectData();
    if (reset) records.clear();
    // Level 0 means an empty tile. SaveMergeObjects adds no records itself, so without these it
    // would have nothing to write into.
    if (records.empty()) {
        for (size_t i = 0; i < m_spawnTiles.size(); ++i) records.push_back({static_cast<int32_t>(i), 0});
        return;
    }
    // Records come from a file: one per tile is the rule, but a damaged or
    // older save must neither crash the grid nor lose the turrets it does name.
    const int maxLevel = MaxLevel();
    // Each tile starts empty and takes a level only from a usable record. With 3 tiles and records
    // (index 0, level 2), (2, 1) and (5, 1), the tiles get levels 2, 0 and 1, and index 5 is
    // dropped.
    std::vector<MergeObjectData> valid(m_spawnTiles.size());
    for (size_t i = 0; i < valid.size(); ++i) valid[i] = {static_cast<int32_t>(i), 0};
    bool rebuilt = records.size() != m_spawnTiles.size();
    for (size_t i = 0; i < records.size(); ++i) {
        const MergeObjectData& r = records[i];
        const bool inRange = r.index >= 0 && static_cast<size_t>(r.index) < m_spawnTiles.size();
        const bool levelOk = r.currentObjectLevel >= 0 && r.currentObjectLevel <= maxLevel;
        // A record out of place also forces a rebuild, because SaveMergeObjects writes by position
        // and ignores the stored index.
        if (!inRange || !levelOk || static_cast<size_t>(r.index) != i) rebuilt = true;
        // Level 0 is passed over so that an empty duplicate cannot wipe a turret; of two
        // duplicates with turrets the later wins.
        if (inRange && levelOk && r.currentObjectLevel > 0) valid[static_cast<size_t>(r.index)] = r;
    }
    if (rebuilt) {
        engine::Log::Warning("MergeArea: the saved grid did not match the tiles; rebuilt it from its valid records");
        records = valid;
    }
    // The checks above have put each index in range, which this direct access relies on.
    for (const MergeObjectData& r : records)
        if (r.currentObjectLevel > 0) m_spawnTiles[static_cast<size_t>(r.index)]->SpawnNewObject(r.currentObjectLevel);
}

void MergeArea::SaveMergeObjects()
{
    if (!m_useSave) return;
    auto& records = Session::datas().GetAllMergeObjectData();
    const size_t n = std::min(records.size(), m_spawnTiles.size());
    for (size_t i = 0; i < n; ++i) records[i].currentObjectLevel = m_spawnTiles[i]->currentMergeLevel;
    Session::datas().Changed();
}

MergeTile* MergeArea::RandomFreeTile() const
{
    if (m_availableSpawnTiles.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(m_availableSpawnTiles.size()));
    return m_availableSpawnTiles[static_cast<size_t>(i)];
}

// The counter and the grid change only when a tile is free; the save runs either way.
void MergeArea::TrySpawnNewObjectWithForcedLevel(int forcedLevel)
{
    if (MergeTile* tile = RandomFreeTile()) {
        GameDatas& datas = Session::datas();
        datas.nbrOfMergeObjectSpawned(engine::SaturatingAdd(datas.nbrOfMergeObjectSpawned(), 1));
        tile->UpdateCurrentObject(false, forcedLevel);
    }
    SaveMergeObjects();
}

void MergeArea::TrySpawnNewObject()
{
    if (MergeTile* tile = RandomFreeTile()) {
        GameDatas& datas = Session::datas();
        datas.nbrOfMergeObjectSpawned(engine::SaturatingAdd(datas.nbrOfMergeObjectSpawned(), 1));
        const int highest = GetHighestMergeObjectLvl();
        int level = -1;
        if (m_useSpawnLevelDifference && highest > m_spawnLevelDifference) {
            const int low = GetLowestMergeObjectLvl();
            const int target = highest - m_spawnLevelDifference;
            // With highest 9 and a difference of 4 the target is 5. If the lowest level is a lone
            // 2, another 2 gives it a partner; with two of them, or a lowest of 5 or more, the
            // result is 5. Outside this branch -1 stays, which forces no level.
            level = low < target && GetNbrOfMergeObjectOfLevel(low) == 1 ? low : target;
        }
        tile->UpdateCurrentObject(false, level);
    }
    SaveMergeObjects();
}

void MergeArea::ForceSpawn(int lvl)
{
    if (MergeTile* tile = RandomFreeTile()) {
        GameDatas& datas = Session::datas();
        datas.nbrOfMergeObjectSpawned(engine::SaturatingAdd(datas.nbrOfMergeObjectSpawned(), 1));
        tile->UpdateCurrentObject(false, lvl);
    }
    SaveMergeObjects();
}

void MergeArea::UpdateTileAvailbilty(MergeTile* tile, bool occupied)
{
    auto it = std::find(m_availableSpawnTiles.begin(), m_availableSpawnTiles.end(), tile);
    if (occupied) {
        if (it != m_availableSpawnTiles.end()) m_availableSpawnTiles.erase(it);
    } else if (it == m_availableSpawnTiles.end()) {
        // Listed once: a tile freed twice must not be picked twice as often.
        m_availableSpawnTiles.push_back(tile);
    }
}

void MergeArea::Update()
{
    if (!m_useSpawnOverTime || !InPlay()) return;
    // The first frame in play spawns at once. The cooldown starts even when no tile was free, so a
    // full grid is tried again once per cooldown, not each frame.
    if (!m_isInCooldown) {
        TrySpawnNewObject();
        m_isInCooldown = true;
        m_currentCooldown = 0.f;
        return;
    }
    m_currentCooldown += engine::Time::deltaTime();
    // The spawn follows on the next update, and time past the cooldown is not carried over.
    if (m_currentCooldown >= m_cooldownBeetweenTwoSpawns) m_isInCooldown = false;
}

int MergeArea::GetHighestMergeObjectLvl() const
{
    int highest = 0;
    for (const MergeTile* t : m_spawnTiles)
        if (t->currentObject) highest = std::max(highest, t->currentMergeLevel);
    return highest;
}

int MergeArea::GetLowestMergeObjectLvl() const
{
    // An empty grid returns this 1000, whereas GetHighestMergeObjectLvl returns 0.
    int lowest = 1000;
    for (const MergeTile* t : m_spawnTiles)
        if (t->currentObject) lowest = std::min(lowest, t->currentMergeLevel);
    return lowest;
}

int MergeArea::GetNbrOfMergeObjectOfLevel(int lvl) const
{
    return static_cast<int>(std::count_if(m_spawnTiles.begin(), m_spawnTiles.end(), [lvl](const MergeTile* t) {
        return t->currentObject && t->currentMergeLevel == lvl;
    }));
}

MergeObject* MergeArea::GetHighestMergeObject() const
{
    // Ties go to the first tile in order; an empty grid gives null.
    const int highest = GetHighestMergeObjectLvl();
    for (const MergeTile* t : m_spawnTiles)
        if (t->currentObject && t->currentMergeLevel == highest) return t->currentObject;
    return nullptr;
}

int MergeArea::GetCurrentAmountOfMergeObjectOnArea() const
{
    return static_cast<int>(std::count_if(m_spawnTiles.begin(), m_spawnTiles.end(),
                                          [](const MergeTile* t) { return t->currentObject != nullptr; }));
}

std::vector<MergeObject*> MergeArea::GetAllCurrentMergeObjects() const
{
    std::vector<MergeObject*> out;
    GetAllCurrentMergeObjects(out);
    return out;
}

void MergeArea::GetAllCurrentMergeObjects(std::vector<MergeObject*>& out) const
{
    // Clearing the caller's vector lets one that asks repeatedly reuse its storage.
    out.clear();
    for (const MergeTile* t : m_spawnTiles)
        if (t->currentObject) out.push_back(t->currentObject);
}

std::vector<MergeTile*> MergeArea::GetAllMergeObjectOfSpecificLevel(int level) const
{
    std::vector<MergeTile*> out;
    for (MergeTile* t : m_spawnTiles)
        if (t->currentObject && t->currentMergeLevel == level) out.push_back(t);
    return out;
}

// Makes new nodes from the templates rather than cloning the live objects, so nothing but the
// level carries over. The copies are not kept here: removing them is up to the caller.
std::vector<engine::Node*> MergeArea::GetCopyOfAllCurrentMergeObjects() const
{
    std::vector<engine::Node*> out;
    const auto& templates = Session::assets().mergeObjects;
    for (const MergeTile* t : m_spawnTiles) {
        if (!t->currentObject || t->currentMergeLevel < 1 || t->currentMergeLevel > static_cast<int>(templates.size()))
            continue;
        if (engine::Node* copy = engine::Instantiate(templates[static_cast<size_t>(t->currentMergeLevel - 1)]))
            out.push_back(copy);
    }
    return out;
}

// Filling the last free tile with an unmatched level would leave a full grid with no merge, so
// this forces the lowest level, which makes a pair. With levels 5, 3 and 2 and one free tile it
// returns 2; -1 forces nothing.
int MergeArea::BuyForcedLevel() const
{
    return !CheckIfAMergeIsCurrentlyPossible() && m_availableSpawnTiles.size() == 1 ? GetLowestMergeObjectLvl() : -1;
}

bool MergeArea::CheckIfAMergeIsCurrentlyPossible() const
{
    for (size_t i = 0; i < m_spawnTiles.size(); ++i) {
        if (!m_spawnTiles[i]->currentObject) continue;
        // Starting at i + 1 compares each pair once and never a tile with itself.
        for (size_t j = i + 1; j < m_spawnTiles.size(); ++j)
            if (m_spawnTiles[j]->currentObject && m_spawnTiles[j]->currentMergeLevel == m_spawnTiles[i]->currentMergeLevel)
                return true;
    }
    return false;
}

} // namespace Nimbo
