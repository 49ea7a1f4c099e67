#pragma once
// A single-instance component that survives scene loads. Instance() finds
// one in the loaded scenes, or creates a node with one, when none is stored.
// Derived classes that override Awake call SingletonPersistent<T>::Awake()
// first and stop when the component is no longer alive.

#include <string>
#include <typeinfo>

#include "engine/core/Core.h"
#include "game/common/SerializableDictionary.h"

namespace Nimbo {

template <class T>
class SingletonPersistent : public engine::Component {
public:
    static T* Instance()
    {
        if (T* current = s_instance.get()) return current;
        engine::Engine* engine = engine::Engine::Instance();
        if (!engine) return nullptr;
        T* found = engine->FindObjectOfType<T>();
        if (!found) found = engine::Node::Create(detail::ShortTypeName(typeid(T)))->AddComponent<T>();
        s_instance.reset(found);
        return found;
    }

    void Awake() override
    {
        T* current = s_instance.get();
        if (!current) {
            s_instance.reset(static_cast<T*>(this));
            node()->engine().DontDestroyOnLoad(node());
            SetEnabled(true);
        } else if (current != this) {
            engine::Destroy(node());
        }
    }

private:
    static inline engine::Weak<T> s_instance;
};

} // namespace Nimbo
