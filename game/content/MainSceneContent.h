#pragma once
// The main scene's parts that are not screens: the tuned toon look, the
// render quality from the player's settings, the click of every button, the
// theme music and the sounds of play.

namespace Nimbo::Content {

void RegisterMainSceneContent();

} // namespace Nimbo::Content
