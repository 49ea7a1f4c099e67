#pragma once
// NicknameGenerator: names for the fake opponent of the versus displays,
// read once from the "nicknames" text resource (one per line).

#include <string>
#include <vector>

namespace Nimbo::Scene::MainScene::UI {

class NicknameGenerator {
public:
    static std::string GetRandomNickname();
    static const std::vector<std::string>& NickNames();
    // Forgets the loaded list (tests, a new resource).
    static void Reset();

private:
    static void Initialize();
    static inline std::vector<std::string> m_nicknames;
    static inline bool m_initialized = false;
};

} // namespace Nimbo::Scene::MainScene::UI
