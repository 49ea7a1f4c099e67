#pragma once
// RatingPopup: the game's own face for the rating dialog. Yes counts a
// positive answer in the save (rateboxShown); no closes; the back key
// presses the dialog's neutral button, which only postpones it.

#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "game/ui/AUIPopup.h"

namespace engine::sdk {
class RatingDialog;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class RatingPopup : public Nimbo::UI::AUIPopup {
public:
    Nimbo::UI::PushButton* m_yesLikeButton = nullptr;
    Nimbo::UI::PushButton* m_noLikeButton = nullptr;
    // The popup's own animation; finished when the popup goes away.
    engine::tween::Sequence seq;

    void Awake() override;
    void Update() override;
    engine::Routine ShowPopupCR(float _delay, bool _instant) override;
    void OnDisable() override;
    void OnDestroy() override;

    void YesRateButtonPressed();
    void ClosePopup();
    void OnBackAction();

private:
    static engine::sdk::RatingDialog* Dialog();
    // The yes button beats gently while the popup waits for an answer.
    void StartSequence();
    void FinishSequence();

    engine::Subscription m_yesClick;
    engine::Subscription m_noClick;
};

} // namespace Nimbo::Scene::MainScene::UI
