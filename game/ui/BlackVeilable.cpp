/*
 * Switches parts of a skin between normal and veiled looks, by passing the flag on, swapping a
 * colour or setting a grayscale amount.
 */
#include "game/ui/BlackVeilable.h"

#include "engine/uikit/Image.h"
#include "game/ui/CurrencyDisplay.h"
#include "game/ui/NimboImage.h"

namespace Nimbo::UI {

void BlackVeilableCurrencyDisplay::SetBlackVeilMode(bool isBlackVeil)
{
    if (m_currencyDisplay) m_currencyDisplay->SetBlackVeil(isBlackVeil);
}

void BlackVeilableCustomColor::SetBlackVeilMode(bool isBlackVeil)
{
    if (m_image) m_image->color(isBlackVeil ? m_bvColor : m_activeColor);
}

void BlackVeilableGreyScaleImage::SetBlackVeilMode(bool isBlackVeil)
{
    if (!m_image) return;
    if (ImageIsFlatWhite) {
        m_image->color(isBlackVeil ? m_greyColor : glm::vec4(1.f));
        return;
    }
    // Only a NimboImage has the grayscale value; another image that is not flat white keeps its
    // look.
    if (auto* nimbo = dynamic_cast<NimboImage*>(m_image)) {
        nimbo->grayscale = isBlackVeil ? 1.f : 0.f;
        nimbo->UpdateVerteces();
    }
}

} // namespace Nimbo::UI
