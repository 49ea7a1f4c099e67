#pragma once
// A temporary data directory, a registry with three content types and two
// currencies, and a GameDatas bound to it in a context of its own.

#include <memory>

#include "engine/core/ContextState.h"
#include "engine/core/Log.h"
#include "engine/core/DataDirFixture.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/save/SaveFile.h"

class SaveTest : public TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        for (auto type : {Nimbo::UnlockableContentType::CHARACTER_SKIN, Nimbo::UnlockableContentType::HAIRCUT,
                 Nimbo::UnlockableContentType::ACCESSORIES}) {
            Nimbo::UnlockableContentInfo info;
            info.unlockableContentType = type;
            info.priceCurrency = soft;
            info.firstBuyPrice = 100;
            info.classicBuyPrice = 500;
            for (int i = 0; i < 4; ++i) {
                auto item = std::make_shared<Nimbo::UnlockableContent>("item" + std::to_string(i));
                item->claimType = i == 1 ? Nimbo::ClaimType::RV : Nimbo::ClaimType::Shop;
                info.unlockableContentArray.push_back(item);
            }
            info.Validate();
            assets.unlockableContentInfoArray.push_back(info);
        }
        assets.mainCurrencyAssetList = {soft};
        assets.secondaryCurrencyAssetList = {gem};
        assets.Initialize();
        datas.Bind(&assets, &config);
    }

    // A new GameDatas loading from the same directory, as on the next start.
    std::unique_ptr<Nimbo::GameDatas> Restart()
    {
        auto next = std::make_unique<Nimbo::GameDatas>();
        next->Bind(&assets, &config);
        next->LoadDatas();
        // The relaunch has finished its own writes before the test looks.
        Nimbo::GameDatas::FlushSaves();
        return next;
    }

    // Waits for the background writer first, as a relaunch does.
    Nimbo::SaveFileRead ReadPrimary() const
    {
        Nimbo::GameDatas::FlushSaves();
        return Nimbo::ReadSaveFile(Nimbo::GameDatas::SaveFilePath());
    }

    const engine::ContextState context;
    std::shared_ptr<Nimbo::CurrencyAsset> soft = std::make_shared<Nimbo::CurrencyAsset>("Soft");
    std::shared_ptr<Nimbo::CurrencyAsset> gem = std::make_shared<Nimbo::CurrencyAsset>("Gem");
    Nimbo::GameAssets assets;
    Nimbo::GameConfig config;
    Nimbo::GameDatas datas;
};
