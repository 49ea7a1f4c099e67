#pragma once
// A pool of scene elements built from one template and shown / hidden instead
// of created and destroyed. T is the element component (an IPooledElement), U
// the concrete pool. Elements are held weakly: one destroyed with a foreign
// parent simply drops out of the pool. Whoever builds the pool may hand it
// the notification on which every element goes back (m_hideAllEvent).

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/Core.h"
#include "game/common/IPooledElement.h"
#include "game/common/Singleton.h"

namespace Nimbo {

template <class T, class U>
class Pool : public Singleton<U> {
    static_assert(std::is_base_of_v<IPooledElement, T>, "pooled elements implement IPooledElement");

public:
    engine::Template m_elementTemplate;
    int m_poolStartSize = 20;
    bool m_autoResize = true;
    int m_autoResizeAmount = 10;
    engine::Event<>* m_hideAllEvent = nullptr;

    void Awake() override
    {
        Singleton<U>::Awake();
        if (!this->IsAlive()) return;
        IncreasePool(m_poolStartSize - static_cast<int>(Available().size()));
        if (m_hideAllEvent) m_hideAll = m_hideAllEvent->Subscribe([this] { HideAllElements(); });
    }

    void OnDestroy() override { m_hideAll.Unsubscribe(); }

    // The first available element, re-parented and shown; null when the pool
    // is empty and may not grow.
    T* GetElement(engine::Node* transformParent)
    {
        if (Available().empty()) {
            if (!m_autoResize) return nullptr;
            IncreasePool(m_autoResizeAmount);
            if (Available().empty()) return nullptr; // the template made no element
        }
        T* element = m_availableElements.front().get();
        m_availableElements.erase(m_availableElements.begin());
        element->OnElementWasTakenFromPool();
        element->node()->SetParent(transformParent);
        element->node()->SetActive(true);
        m_activeElements.emplace_back(element);
        return element;
    }

    // Only an element handed out by this pool goes back, and only once.
    void HideElement(T* element)
    {
        auto it = std::find_if(m_activeElements.begin(), m_activeElements.end(),
            [element](const engine::Weak<T>& w) { return w.get() == element; });
        if (!element || it == m_activeElements.end()) return;
        element->OnElementWasPutInPool();
        element->node()->SetParent(this->node());
        element->node()->SetActive(false);
        m_activeElements.erase(it);
        m_availableElements.emplace_back(element);
    }

    void HideAllElements()
    {
        while (!Active().empty()) HideElement(m_activeElements.front().get());
    }

    // Always creates at least one element.
    void IncreasePool(int quantity)
    {
        const int count = std::max(quantity, 1);
        for (int i = 0; i < count; ++i) {
            engine::Node* n = engine::Instantiate(m_elementTemplate, this->node());
            if (!n) return;
            T* element = n->GetComponent<T>();
            if (!element) {
                engine::Destroy(n);
                return;
            }
            element->OnElementWasPutInPool();
            n->SetActive(false);
            m_availableElements.emplace_back(element);
        }
    }

    // Live elements, pruned of any destroyed elsewhere.
    const std::vector<engine::Weak<T>>& Available() { return Prune(m_availableElements); }
    const std::vector<engine::Weak<T>>& Active() { return Prune(m_activeElements); }

private:
    static std::vector<engine::Weak<T>>& Prune(std::vector<engine::Weak<T>>& list)
    {
        std::erase_if(list, [](const engine::Weak<T>& w) { return w.get() == nullptr; });
        return list;
    }

    std::vector<engine::Weak<T>> m_availableElements;
    std::vector<engine::Weak<T>> m_activeElements;
    engine::Subscription m_hideAll;
};

} // namespace Nimbo
