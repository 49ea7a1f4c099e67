/*
 * Shows a currency's icon with an optional outline, plus sign and shadows, and a grey form of it
 * under the black veil. The flag setters store their value and apply it at once to whichever
 * images are present. The shadows depend on several flags together, so UpdateAspect replays the
 * setters in a fixed order when the veil changes.
 */
#include "game/ui/CurrencyDisplay.h"

#include "engine/core/Node.h"
#include "engine/uikit/Image.h"
#include "game/config/CurrencyAsset.h"
#include "game/ui/UiArt.h"
#include "game/ui/NimboImage.h"

namespace Nimbo::UI {

namespace {
void Enable(engine::ui::Image* img, bool on)
{
    if (img) img->SetEnabled(on);
}

// The grey look: NimboImages desaturate through their vertex parameters.
void SetGrey(engine::ui::Image* img, bool grey)
{
    // The cast gives null for a missing image as well as for another image type, and both are left
    // alone.
    auto* nimbo = dynamic_cast<NimboImage*>(img);
    if (!nimbo) return;
    nimbo->grayscale = grey ? 1.f : 0.f;
    nimbo->UpdateVerteces();
}
} // namespace

void CurrencyDisplay::CurrencyAsset(std::shared_ptr<Nimbo::CurrencyAsset> asset)
{
    m_currencyAsset = std::move(asset);
    // With no asset the sprites stay as they were.
    if (!m_currencyAsset) return;
    IconSprite(UI::UiArt::CurrencyIcon(m_currencyAsset->name()));
    IconOutlineSprite(UI::UiArt::CurrencyOutline(m_currencyAsset->name()));
}

void CurrencyDisplay::UsePlusIcon(bool value)
{
    m_usePlusIcon = value;
    if (m_plusOutlineImg) m_plusOutlineImg->node()->SetActive(value);
}

void CurrencyDisplay::UseOutline(bool value)
{
    m_useOutline = value;
    Enable(m_iconOutlineImg, value);
    Enable(m_iconShadowImg, !m_isBlackVeil && !value);
    // The outline's shadow also needs the outline image to exist and be enabled, which the first
    // call above has just settled.
    Enable(m_outlineShadowImg, value && !m_isBlackVeil && m_iconOutlineImg && m_iconOutlineImg->enabled());
}

void CurrencyDisplay::UseShadow(bool value)
{
    m_useShadow = value;
    Enable(m_iconShadowImg, value && !m_isBlackVeil && !m_useOutline);
    Enable(m_outlineShadowImg, value && !m_isBlackVeil && m_useOutline);
    Enable(m_plusShadowImg, value && !m_isBlackVeil && m_usePlusIcon);
}

const engine::ui::Sprite* CurrencyDisplay::IconSprite() const { return m_iconImg ? m_iconImg->sprite() : nullptr; }

void CurrencyDisplay::IconSprite(const engine::ui::Sprite* sprite)
{
    if (m_iconImg) m_iconImg->sprite(sprite);
    if (m_iconShadowImg) m_iconShadowImg->sprite(sprite);
}

const engine::ui::Sprite* CurrencyDisplay::IconOutlineSprite() const
{
    return m_iconOutlineImg ? m_iconOutlineImg->sprite() : nullptr;
}

void CurrencyDisplay::IconOutlineSprite(const engine::ui::Sprite* sprite)
{
    if (m_iconOutlineImg) m_iconOutlineImg->sprite(sprite);
    if (m_outlineShadowImg) m_outlineShadowImg->sprite(sprite);
}

void CurrencyDisplay::SetBlackVeil(bool _blackVeil)
{
    m_isBlackVeil = _blackVeil;
    UpdateAspect();
}

void CurrencyDisplay::UpdateAspect()
{
    UsePlusIcon(m_usePlusIcon);
    UseOutline(m_useOutline);
    CurrencyAsset(m_currencyAsset);
    // Must come after UseOutline, which switches the shadows without reading m_useShadow; with the
    // shadow off, the reverse order would leave one showing.
    UseShadow(m_useShadow);
    SetGrey(m_iconImg, m_isBlackVeil);
    SetGrey(m_plusOutlineImg, m_isBlackVeil);
}

} // namespace Nimbo::UI
