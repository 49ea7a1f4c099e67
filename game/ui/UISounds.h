#pragma once
// UISounds: the scene's click sound; the first instance serves every button.
// Hover: a small idle bob of a node's local height, in game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::audio {
class AudioSource;
}

namespace Nimbo::UI {

class UISounds : public engine::Component {
public:
    engine::audio::AudioSource* m_clicSound = nullptr;

    void Start() override;
    static void PlayClickSound();
    static UISounds* singleton() { return s_singleton.get(); }

private:
    static inline engine::Weak<UISounds> s_singleton;
};

class Hover : public engine::Component {
public:
    float maxHeight = 2.f;
    float minHeight = 0.f;
    float hoverSpeed = 10.f;

    void Start() override;
    void Update() override;

private:
    float m_hoverHeight = 0.f;
    float m_hoverRange = 0.f;
};

} // namespace Nimbo::UI
