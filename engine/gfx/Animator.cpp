/*
 * Keeps parameters in a flat list searched by name; setting an existing name overwrites its entry,
 * so names stay unique.
 */
#include "engine/gfx/Animator.h"

namespace engine::gfx {

void Animator::SetFloat(std::string_view name, float value)
{
    for (auto& [n, v] : m_floats)
        if (n == name) {
            v = value;
            return;
        }
    m_floats.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const
{
    for (const auto& [n, v] : m_floats)
        if (n == name) return v;
    return 0.f;
}

} // namespace engine::gfx
