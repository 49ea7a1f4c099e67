#pragma once
// Applies the current visual theme (skybox and fog) at every level load.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/config/ThemeProfile.h"

namespace Nimbo {

class ThemeManager : public engine::Component {
public:
    static inline engine::Event<const ThemeProfile&> onSetupTheme;

    void Awake() override;
    void OnDestroy() override;

    // The theme the registry chooses for the saved progress; nothing without a services root.
    void SetupTheme();
    static void ApplyTheme(const ThemeProfile& theme);

private:
    engine::Subscription m_levelLoaded;
};

} // namespace Nimbo
