#pragma once
// The publisher's start-up at launch; the rest of the start-up waits for
// onInitialised.

#include "engine/core/Event.h"

namespace Nimbo {

class APublisherInterface {
public:
    APublisherInterface() = default;
    APublisherInterface(const APublisherInterface&) = delete;
    APublisherInterface& operator=(const APublisherInterface&) = delete;
    virtual ~APublisherInterface() = default;
    // The base has nothing to start and reports at once.
    virtual void Initialize() { onInitialised.Invoke(); }

    engine::Event<> onInitialised;
};

} // namespace Nimbo
