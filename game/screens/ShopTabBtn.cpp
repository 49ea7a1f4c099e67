/*
 * Ties a push button to one content type: a click is passed on with the type index, and the open
 * tab shows as selected while it takes no taps.
 */
#include "game/screens/ShopTabBtn.h"

#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Scene::MainScene::UI {

void ShopTabBtn::Awake()
{
    // The index is read at click time, so Init may run after this.
    if (m_pushBtn) m_click = m_pushBtn->Subscribe([this] { onClick.Invoke(m_typeIndex); });
}

void ShopTabBtn::Init(int typeIndex)
{
    m_typeIndex = typeIndex;
    const auto& infos = Session::assets().unlockableContentInfoArray;
    if (m_pushBtn && typeIndex >= 0 && static_cast<std::size_t>(typeIndex) < infos.size())
        m_pushBtn->TitleIcon(infos[static_cast<std::size_t>(typeIndex)].tabIcon);
}

bool ShopTabBtn::IsInteractable() const { return m_pushBtn && m_pushBtn->isInteractable(); }

void ShopTabBtn::IsInteractable(bool value)
{
    if (!m_pushBtn) return;
    // The open tab takes no tap, yet it must read as chosen, not as greyed out.
    if (!value) m_pushBtn->ForceBlackVeilInvisible(true);
    // The veil override goes on before disabling and comes off after enabling, so neither switch
    // can flash the veil.
    m_pushBtn->isInteractable(value);
    if (value) m_pushBtn->ForceBlackVeilInvisible(false);
    m_pushBtn->SetSelected(!value);
}

} // namespace Nimbo::Scene::MainScene::UI
