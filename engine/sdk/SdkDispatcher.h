#pragma once
// SdkDispatcher: the component that delivers the outside SDKs' answers on the
// main thread, once per frame, for as long as the node it sits on lives (the
// services root's, which survives scene loads).

#include "engine/core/Component.h"
#include "engine/sdk/MainThread.h"

namespace engine::sdk {

class SdkDispatcher final : public Component {
public:
    void Update() override { MainThread::Pump(); }
};

} // namespace engine::sdk
