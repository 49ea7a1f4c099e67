#pragma once
// The tutorial overlay's node tree with its generated sprites (a pointing
// hand, a round rim for holes, a debug frame), for scenes to instantiate:
//
//   auto* ui = engine::Instantiate<TaskTutorialUI>(TaskTutorialUITemplate());
//   taskManager->m_taskTutorialUI = ui;

#include "engine/core/Template.h"

namespace Nimbo::Tasking {

// Draws above the game's screens; lifted elements draw above it (101).
inline constexpr int kTutorialSortingOrder = 100;

engine::Template TaskTutorialUITemplate();
// One hole: a sliced image whose rim softens towards the centre.
engine::Template TutorialHoleTemplate();

} // namespace Nimbo::Tasking
