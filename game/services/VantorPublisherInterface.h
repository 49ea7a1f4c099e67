#pragma once
// The publisher used by the game: starts the social SDK and, once it reports,
// tells it the application was activated.

#include "game/services/APublisherInterface.h"

#include <memory>

namespace Nimbo {

class VantorPublisherInterface final : public APublisherInterface {
public:
    void Initialize() override;

private:
    // The SDK's report may come after this interface is gone.
    std::shared_ptr<VantorPublisherInterface*> m_self = std::make_shared<VantorPublisherInterface*>(this);
};

} // namespace Nimbo
