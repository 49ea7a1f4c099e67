#pragma once
// NicknameGenerator: names for the fake opponent of the versus displays,
// read once per engine context from the "nicknames" text resource (one per
// line).

#include <string>
#include <vector>

namespace Nimbo::Scene::MainScene::UI {

class NicknameGenerator {
public:
    static std::string GetRandomNickname();
    static const std::vector<std::string>& NickNames();
};

} // namespace Nimbo::Scene::MainScene::UI
