#pragma once
// Social: the publisher's social SDK. It starts asynchronously (its report
// arrives on the next frame through MainThread) and is told each time the
// application is activated.

#include <functional>

namespace engine::sdk::Social {

void Initialize(std::function<void()> onInitComplete);
bool IsInitialized();
void ActivateApp();
int ActivationCount();
// Back to a process that never started the SDK.
void Reset();

} // namespace engine::sdk::Social
