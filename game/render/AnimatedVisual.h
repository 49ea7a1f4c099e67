#pragma once
// A Visual whose model is animated; the animation speed follows the game's.

#include "engine/gfx/Animator.h"
#include "game/render/Visual.h"

namespace Nimbo {

class AnimatedVisual : public Visual {
public:
    engine::gfx::Animator* m_animator = nullptr;
    float m_speed = 1.f;

    void SyncAnimSpeed(float speed)
    {
        m_speed = speed;
        if (m_animator) m_animator->SetFloat("Speed", speed);
    }
};

} // namespace Nimbo
