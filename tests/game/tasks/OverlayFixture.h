#pragma once
// The task fixture plus the tutorial overlay from its template, on a UI laid
// out for a 1080 x 1920 screen (one canvas unit per pixel).

#include "TaskFixture.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiSystem.h"
#include "game/tasks/HandHotSpot.h"
#include "game/tasks/Hole.h"
#include "game/tasks/TaskTutorialUI.h"
#include "game/tasks/TaskTutorialUITemplate.h"
#include "game/tasks/TutorialModal.h"

namespace taskstest {

class OverlayFixture : public TaskFixture {
protected:
    void SetUp() override
    {
        TaskFixture::SetUp();
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
        ui = engine::Instantiate<TaskTutorialUI>(TaskTutorialUITemplate());
        manager->m_taskTutorialUI = ui;
        Step();
    }

    engine::Node* hand() const { return ui->m_handHotspot->node(); }
    glm::vec2 handPosition() const { return engine::ui::Rt(hand())->anchoredPosition(); }
    float handScale() const { return hand()->localScale().x; }
    float handAlpha() const { return ui->m_handHotSpotGroup->alpha; }
    bool modalShown() const { return ui->m_modal->node()->activeInHierarchy(); }
    bool captionShown() const { return ui->m_bottomText->node()->activeInHierarchy(); }

    // A UI element on the screen, as a button of a screen would be.
    engine::Node* Element(const char* name, glm::vec2 position)
    {
        if (!screen) {
            screen = engine::Node::Create("Screen");
            engine::ui::Rt(screen);
            screen->AddComponent<engine::ui::Canvas>();
        }
        engine::Node* n = engine::Node::Create(name, screen);
        engine::ui::Rt(n)->Place({0.f, 0.f}, position, {200.f, 120.f});
        n->AddComponent<engine::ui::Image>();
        return n;
    }

    TaskTutorialUI* ui = nullptr;
    engine::Node* screen = nullptr;
};

} // namespace taskstest
