#pragma once
// A currency definition; its name is the currency's key in the save data and
// everywhere else. The main currency is "Soft".

#include <memory>
#include <string>

#include "engine/uikit/Sprite.h"

namespace Nimbo {

class SoundInfo;

class CurrencyAsset {
public:
    explicit CurrencyAsset(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    const engine::ui::Sprite* sprite = nullptr;
    const engine::ui::Sprite* outlineSprite = nullptr;
    // Played when the currency is gained; may be absent.
    std::shared_ptr<SoundInfo> soundToPlay;

private:
    std::string m_name;
};

} // namespace Nimbo
