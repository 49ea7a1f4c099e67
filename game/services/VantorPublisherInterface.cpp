/*
 * Starts the social SDK and finishes in its callback, which activates the app first and then
 * raises onInitialised.
 */
#include "game/services/VantorPublisherInterface.h"

#include "engine/sdk/Social.h"

namespace Nimbo {

void VantorPublisherInterface::Initialize()
{
    std::weak_ptr<VantorPublisherInterface*> self = m_self;
    engine::sdk::Social::Initialize([self] {
        auto alive = self.lock();
        if (!alive) return;
        engine::sdk::Social::ActivateApp();
        (*alive)->onInitialised.Invoke();
    });
}

} // namespace Nimbo
