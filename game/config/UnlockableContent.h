#pragma once
// Shop content: one UnlockableContent per item, one UnlockableContentInfo per
// content type (the type's items, price currency and random-unlock prices).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Template.h"
#include "engine/uikit/Sprite.h"
#include "game/config/ContentEnums.h"
#include "game/config/CurrencyAsset.h"

namespace Nimbo {

class UnlockableContent {
public:
    explicit UnlockableContent(std::string name = {}) : m_name(std::move(name)) {}
    // The asset name (sent with "content_unlocked").
    const std::string& name() const { return m_name; }

    std::string displayName;
    int index = 0; // position in its type's array
    UnlockableContentType unlockableContentType = UnlockableContentType::CHARACTER_SKIN;
    Rarity rarity = Rarity::Common;
    ClaimType claimType = ClaimType::Shop;
    UnlockFromCity unlockFromCity = UnlockFromCity::City0;
    int itemRVCountPrice = 0; // rewarded videos needed
    int price = 0;
    std::shared_ptr<CurrencyAsset> priceCurrency;
    const engine::ui::Sprite* icon = nullptr;
    const engine::ui::Sprite* iconOutline = nullptr;
    engine::Template contentToLoad; // the shop's preview
    // The look the item gives in play (body and trim of a turret skin, top
    // and rim of a tile style, shot and spark of an effect).
    glm::vec4 mainColor{1.f};
    glm::vec4 accentColor{1.f};

private:
    std::string m_name;
};

class UnlockableContentInfo {
public:
    UnlockableContentType unlockableContentType = UnlockableContentType::CHARACTER_SKIN;
    UnlockableContentInstantiationType unlockableContentInstantiationType = UnlockableContentInstantiationType::ON_CHARACTER;
    const engine::ui::Sprite* tabIcon = nullptr; // the shop tab
    std::vector<std::shared_ptr<UnlockableContent>> unlockableContentArray;
    std::shared_ptr<CurrencyAsset> priceCurrency;
    std::uint64_t firstBuyPrice = 0;
    std::uint64_t classicBuyPrice = 0;

    // What validating the asset does while authoring: each item gets its
    // position as index and the info's type.
    void Validate();
    // The type copy alone, repeated by the services root at start-up.
    void CopyTypeToContent();
};

} // namespace Nimbo
