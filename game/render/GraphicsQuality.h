#pragma once
// Puts the player's quality setting in force: the quality level (shadow map
// size, particle counts) and the shadow and outline switches the save data
// derives from it. The game calls it once the save data is ready and after
// every change of the setting.

namespace Nimbo {

class GameDatas;

void ApplyGraphicsQuality(const GameDatas& datas);

} // namespace Nimbo
