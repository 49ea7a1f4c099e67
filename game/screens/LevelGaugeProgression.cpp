/*
 * Pushes two label texts and a fill amount straight to the widgets; each pointer is checked first,
 * so an unassigned label or gauge is skipped while the others still update.
 */
#include "game/screens/LevelGaugeProgression.h"

#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"

namespace Nimbo::Scene::MainScene::UI {

void LevelGaugeProgression::SetTexts(const std::string& p_text0, const std::string& p_text1)
{
    if (m_levelTextArray[0]) m_levelTextArray[0]->text(p_text0);
    if (m_levelTextArray[1]) m_levelTextArray[1]->text(p_text1);
}

void LevelGaugeProgression::UpdateGauge(float p_fillAmount)
{
    if (m_gaugeImg) m_gaugeImg->fillAmount(p_fillAmount);
}

} // namespace Nimbo::Scene::MainScene::UI
