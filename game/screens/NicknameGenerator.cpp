/*
 * Splits a text resource into lines on first use and keeps the list in the engine context's state,
 * from which both public methods read.
 */
#include "game/screens/NicknameGenerator.h"

#include "engine/core/ContextState.h"
#include "engine/core/Random.h"
#include "game/config/TextResources.h"

namespace Nimbo::Scene::MainScene::UI {

namespace {
struct Loaded {
    bool read = false;
    std::vector<std::string> nicknames;
};

const std::vector<std::string>& Nicknames()
{
    Loaded& loaded = engine::ContextState::State<Loaded>();
    if (loaded.read) return loaded.nicknames;
    // Set before loading, so the resource is requested once per context even when it can't be
    // loaded.
    loaded.read = true;
    const std::string text = TextResources::Load("nicknames").value_or("");
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // The last line needs no newline: "Ann\nBob" gives Ann, then Bob from the remainder of the
        // text.
        loaded.nicknames.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return loaded.nicknames;
}
} // namespace

const std::vector<std::string>& NicknameGenerator::NickNames() { return Nicknames(); }

std::string NicknameGenerator::GetRandomNickname()
{
    const std::vector<std::string>& nicknames = Nicknames();
    if (nicknames.empty()) return {};
    return nicknames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nicknames.size())))];
}

} // namespace Nimbo::Scene::MainScene::UI
