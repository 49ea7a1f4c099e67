#pragma once
// The goals' screens: the main panel's GOALS button with its badge, the
// goals popup (achievements and the day's missions) and the toast that
// tells of a goal done.

namespace engine {
class Node;
}

namespace Nimbo::Scene::MainScene::UI {
class GoalsPopup;
class MainPanel;
}

namespace Nimbo::Content::screens {

void BuildGoalsButton(Scene::MainScene::UI::MainPanel* panel, engine::Node* root);
Scene::MainScene::UI::GoalsPopup* BuildGoalsPopup(engine::Node* popups);
// Over the panels, under the popups, taking no taps.
void BuildGoalToast(engine::Node* canvas);

} // namespace Nimbo::Content::screens
