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
        engine::Engine* engine = engine::Engine::Instance();
        if (T* current = Current(engine)) return current;
        if (!engine) return nullptr;
        T* found = engine->FindObjectOfType<T>();
        if (!found) found = engine::Node::Create(detail::ShortTypeName(typeid(T)))->AddComponent<T>();
        s_instance.reset(found);
        return found;
    }

    void Awake() override
    {
        T* current = Current(&node()->engine());
        if (!current) {
            s_instance.reset(static_cast<T*>(this));
            node()->engine().DontDestroyOnLoad(node());
            SetEnabled(true);
        } else if (current != this) {
            engine::Destroy(node());
        }
    }

private:
    // The instance of this engine: one kept from an engine run before (tests
    // run several in a process) has nodes nobody updates any more.
    static T* Current(const engine::Engine* engine)
    {
        T* current = s_instance.get();
        return current && &current->node()->engine() == engine ? current : nullptr;
    }

    static inline engine::Weak<T> s_instance;
};

} // namespace Nimbo
