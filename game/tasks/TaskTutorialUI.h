#pragma once
// TaskTutorialUI: the screen layer the task library drives while a tutorial
// step is live: a dimming modal that may block input, UI elements lifted
// above it, holes cut into it, a pointing hand (a pulse on a spot or a
// mimed drag) and a caption. Positions given to it are canvas units from the
// bottom-left corner. Every animation runs on real time, so game speed and a
// paused game leave it alone.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Core.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "game/tasks/TutorialSettings.h"
#include "game/tasks/UIHolesParameters.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Nimbo::Tasking {

class HandHotSpot;
class Hole;
class TutorialModal;

class TaskTutorialUI : public engine::Component {
public:
    // Authored
    engine::ui::Canvas* m_canvas = nullptr;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    TutorialModal* m_modal = nullptr;
    engine::ui::Image* m_debugModal = nullptr;
    HandHotSpot* m_handHotspot = nullptr;
    engine::ui::CanvasGroup* m_handHotSpotGroup = nullptr;
    engine::Node* m_holesContainer = nullptr;
    engine::Template m_holeTemplate; // makes a Hole
    engine::ui::Text* m_bottomText = nullptr;
    // The plate under the caption, fitted to its text: the caption reads
    // the same over the veil, the planet or the grid.
    engine::ui::Image* m_bottomTextPlate = nullptr;
    TaskTutorialUIParameters m_preferences;

    // Sub-canvases added to lift highlighted elements (each also takes input
    // for its element), and the holes, oldest first.
    std::vector<engine::Weak<engine::ui::Canvas>> highlightedCanvasList;
    std::vector<engine::Weak<Hole>> highlightHolesList;
    engine::tween::Sequence m_dragSequence;

    void ShowModal(bool _blockRaycast, std::optional<float> _alpha = std::nullopt,
                   std::optional<float> _duration = std::nullopt);
    void HideModal();
    void HighlightContent(const std::vector<engine::Node*>& _contentToHighlight);
    void ShowHotSpotFocus(glm::vec2 _screenPos, const std::optional<HandFocusSettings>& _overrideSettings = HandFocusSettings::None);
    void ShowHotSpotFocus(engine::Node* _target, const std::optional<HandFocusSettings>& _overrideSettings = HandFocusSettings::None);
    void ShowHandDrag(glm::vec2 _fromScreenPos, glm::vec2 _toScreenPos,
                      const std::optional<HandDragSettings>& _overrideSettings = HandDragSettings::None);
    void CreateHighlightedHoles(const std::vector<UIHolesParameters>& _holes);
    void ShowBottomText(const std::string& _text,
                        const std::optional<BottomTextParameter>& _overrideParameter = BottomTextParameter::None);
    // Hides everything but the modal.
    void Clear();
    // Debug: frames the arrows' on-screen area (screen pixels).
    void OnBorderComputed(glm::vec2 _size);

    // Holes follow their targets, then the modal is cut along them.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartFocusPulse(const HandFocusSettings& settings);
    void KillHandAnimations();
    void SetHandAlpha(float alpha);
    void PlaceHand(glm::vec2 canvasPosition);
    void RefreshModalCuts();
    engine::Routine OverrideSortingCR(engine::Weak<engine::ui::Canvas> canvas);

    // An element's own canvas, lifted in place, with the settings Clear puts back.
    struct BorrowedCanvas {
        engine::Weak<engine::ui::Canvas> canvas;
        bool overrideSorting = false;
        int sortingOrder = 0;
        bool receivesEvents = true;
    };

    std::vector<BorrowedCanvas> m_borrowedCanvases;
    engine::tween::TweenHandle m_modalFade;
};

} // namespace Nimbo::Tasking
