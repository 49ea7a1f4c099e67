#pragma once
// What a pooled element is told when it leaves and re-enters its pool.

namespace Nimbo {

class IPooledElement {
public:
    virtual ~IPooledElement() = default;
    virtual void OnElementWasTakenFromPool() = 0;
    virtual void OnElementWasPutInPool() = 0;
};

} // namespace Nimbo
