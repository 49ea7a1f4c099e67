#pragma once
// The tutorial object made from the registry's template; its content is
// authored, it has no behaviour of its own.

#include "engine/core/Component.h"

namespace Nimbo {

class TutorialManager final : public engine::Component {};

} // namespace Nimbo
