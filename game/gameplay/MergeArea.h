#pragma once
// The merge grid: its tiles, the free ones, buying and automatic spawns, and
// the occupancy kept in the save data so the board survives restarts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Nimbo {

class MergeObject;
class MergeTile;

class MergeArea final : public engine::Component {
public:
    // Authored
    engine::Node* m_tilesParent = nullptr;
    bool m_useSave = true;
    bool m_useSpawnOverTime = false;
    float m_cooldownBeetweenTwoSpawns = 1.5f;
    bool m_useSpawnLevelDifference = false;
    int m_spawnLevelDifference = 2;

    float m_currentCooldown = 0.f;
    bool m_isInCooldown = false;

    void TrySpawnNewObjectWithForcedLevel(int forcedLevel);
    void TrySpawnNewObject();
    void ForceSpawn(int lvl);
    void UpdateTileAvailbilty(MergeTile* tile, bool occupied);
    void SaveMergeObjects();
    void LoadSavedMergeObjects(bool reset);
    void SetupLevelMergeArea();

    int GetHighestMergeObjectLvl() const;
    int GetLowestMergeObjectLvl() const;
    int GetNbrOfMergeObjectOfLevel(int lvl) const;
    MergeObject* GetHighestMergeObject() const;
    int GetCurrentAmountOfMergeObjectOnArea() const;
    std::vector<MergeObject*> GetAllCurrentMergeObjects() const;
    // The same into `out` (cleared first), for callers that ask every frame.
    void GetAllCurrentMergeObjects(std::vector<MergeObject*>& out) const;
    std::vector<MergeTile*> GetAllMergeObjectOfSpecificLevel(int level) const;
    // A new instance of each occupied tile's template at the origin.
    std::vector<engine::Node*> GetCopyOfAllCurrentMergeObjects() const;
    bool CheckIfAMergeIsCurrentlyPossible() const;
    // The level the buy button asks for: the lowest level on the grid when
    // exactly one tile is free and no merge is possible, else -1 (level 1).
    int BuyForcedLevel() const;

    const std::vector<MergeTile*>& SpawnTiles() const { return m_spawnTiles; }
    const std::vector<MergeTile*>& AvailableSpawnTiles() const { return m_availableSpawnTiles; }
    // The number of templates: the highest level there is.
    static int MaxLevel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildTiles();
    void RebuildAvailableTiles();
    MergeTile* RandomFreeTile() const;

    std::vector<MergeTile*> m_spawnTiles;
    std::vector<MergeTile*> m_availableSpawnTiles;
    bool m_built = false;
    engine::Subscription m_onLevelLoaded;
};

} // namespace Nimbo
