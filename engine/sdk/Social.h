#pragma once
// Social: the publisher's social SDK. It starts asynchronously (its report
// arrives on the next frame through MainThread) and is told each time the
// application is activated.

#include <functional>

namespace engine::sdk::Social {

// Answers after the start latency of real time (the next frame by default).
void Initialize(std::function<void()> onInitComplete);
void SetStartLatency(double realSeconds);
bool IsInitialized();
void ActivateApp();
int ActivationCount();

} // namespace engine::sdk::Social
