/*
 * Holds the flags, asset and image pointers that together decide how a currency icon looks. The
 * fields are public, and writing one directly changes nothing on screen until UpdateAspect or the
 * matching setter runs. Getters and setters share one name and differ only in their parameters.
 */
#pragma once
// CurrencyDisplay: the icon part of a price or reward (icon, outline, plus
// sign, shadows, a grey look while veiled). Its icon is where flying
// currency starts and lands.

#include <memory>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
class UIParticleSystem;
struct Sprite;
}

namespace Nimbo {
class CurrencyAsset;
}

namespace Nimbo::UI {

class CurrencyDisplay : public engine::Component {
public:
    bool m_usePlusIcon = false;
    bool m_useOutline = true;
    bool m_useShadow = true;
    bool m_isBlackVeil = false;
    // The type is qualified because the class has methods called CurrencyAsset, which hide the
    // plain name inside it.
    std::shared_ptr<Nimbo::CurrencyAsset> m_currencyAsset;
    // The methods of this class leave the transform alone; they work only on the images.
    engine::ui::RectTransform* iconRectTfm = nullptr;
    engine::ui::Image* m_iconImg = nullptr;
    engine::ui::Image* m_iconShadowImg = nullptr;
    engine::ui::Image* m_iconOutlineImg = nullptr;
    engine::ui::Image* m_outlineShadowImg = nullptr;
    engine::ui::Image* m_plusOutlineImg = nullptr;
    engine::ui::Image* m_plusShadowImg = nullptr;
    engine::ui::UIParticleSystem* loopPS = nullptr;
    engine::ui::UIParticleSystem* burstPS = nullptr;

    const std::shared_ptr<Nimbo::CurrencyAsset>& CurrencyAsset() const { return m_currencyAsset; }
    void CurrencyAsset(std::shared_ptr<Nimbo::CurrencyAsset> asset);
    bool UsePlusIcon() const { return m_usePlusIcon; }
    void UsePlusIcon(bool value);
    bool UseOutline() const { return m_useOutline; }
    void UseOutline(bool value);
    bool UseShadow() const { return m_useShadow; }
    void UseShadow(bool value);
    // Read from the image itself, not from a copy, so the result is null when there is no icon
    // image.
    const engine::ui::Sprite* IconSprite() const;
    void IconSprite(const engine::ui::Sprite* sprite);
    const engine::ui::Sprite* IconOutlineSprite() const;
    void IconOutlineSprite(const engine::ui::Sprite* sprite);
    void SetBlackVeil(bool _blackVeil);
    void UpdateAspect();
};

} // namespace Nimbo::UI
