#pragma once
// Animator: named float parameters that animated models read (a turret's
// idle spin reads "Speed"). Values persist until set again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine::gfx {

class Animator : public Component {
public:
    void SetFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;

private:
    std::vector<std::pair<std::string, float>> m_floats;
};

} // namespace engine::gfx
