/*
 * Gives UI tests a running engine, a 1080 x 1920 screen and one canvas to build on. Derived
 * fixtures that override SetUp call this one first, since canvasNode and canvas are null before
 * it.
 */
#pragma once
// A canvas on a fresh engine, plus builders for the nodes the tests tap.

#include <string>

#include "engine/input/Input.h"
#include "engine/uikit/UI.h"
#include "support/EngineFixture.h"

namespace uitest {

class UiFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
        canvasNode = engine::Node::Create("Canvas");
        canvas = canvasNode->AddComponent<engine::ui::Canvas>();
    }

    // Anchored to the centre of the parent, so pos is the offset from that centre and (0, 0) means
    // centred.
    engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 pos, glm::vec2 size)
    {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::ui::Rt(n)->Place({0.5f, 0.5f}, pos, size);
        return n;
    }

    // The callback keeps the raw clicks pointer and increments it on every click, so it must be
    // non-null and outlive the subscription.
    engine::ui::Button* MakeButton(const std::string& name, engine::Node* parent, glm::vec2 pos, glm::vec2 size, int* clicks)
    {
        engine::Node* n = Box(name, parent, pos, size);
        n->AddComponent<engine::ui::Image>();
        auto* b = n->AddComponent<engine::ui::Button>();
        subs.push_back(b->onClick.Subscribe([clicks] { ++*clicks; }));
        return b;
    }

    engine::ui::EventSystem& events() { return engine::ui::UiSystem::Get().events(); }

    engine::Node* canvasNode = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    // Holds the handles MakeButton receives from Subscribe for as long as the fixture lives.
    std::vector<engine::Subscription> subs;
};

} // namespace uitest
