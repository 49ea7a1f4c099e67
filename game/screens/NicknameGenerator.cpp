#include "game/screens/NicknameGenerator.h"

#include "engine/core/Random.h"
#include "game/config/TextResources.h"

namespace Nimbo::Scene::MainScene::UI {

void NicknameGenerator::Initialize()
{
    if (m_initialized) return;
    m_initialized = true;
    m_nicknames.clear();
    const std::string text = TextResources::Load("nicknames").value_or("");
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        m_nicknames.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

const std::vector<std::string>& NicknameGenerator::NickNames()
{
    Initialize();
    return m_nicknames;
}

std::string NicknameGenerator::GetRandomNickname()
{
    Initialize();
    if (m_nicknames.empty()) return {};
    return m_nicknames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_nicknames.size())))];
}

void NicknameGenerator::Reset()
{
    m_nicknames.clear();
    m_initialized = false;
}

} // namespace Nimbo::Scene::MainScene::UI
