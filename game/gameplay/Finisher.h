#pragma once
// The finisher hook of a level; the base does nothing.

#include "engine/core/Component.h"

namespace Nimbo {

class Finisher : public engine::Component {
public:
    virtual void StartFinisher() {}
};

} // namespace Nimbo
