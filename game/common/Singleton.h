#pragma once
// A scene component of which one instance may exist: the first one created is
// the instance; a later one destroys its own node at once. Derived classes
// that override Awake call Singleton<T>::Awake() first and stop when the
// component is no longer alive.

#include "engine/core/Core.h"

namespace Nimbo {

template <class T>
class Singleton : public engine::Component {
public:
    // Null when none is registered or it was destroyed.
    static T* Instance() { return s_instance.get(); }

    void Awake() override
    {
        T* current = s_instance.get();
        if (current && current != this) {
            engine::Destroy(node());
            return;
        }
        s_instance.reset(static_cast<T*>(this));
    }

private:
    static inline engine::Weak<T> s_instance;
};

} // namespace Nimbo
