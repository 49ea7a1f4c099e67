#pragma once
// Object: the base of nodes and components. Destruction is deferred to the end
// of the frame, but IsAlive() turns false at once; Weak<T> survives the object
// and reads back null once it has been destroyed or freed.

#include <memory>

namespace engine {

class Object {
public:
    Object() : m_token(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *m_token = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return !m_destroyed; }

protected:
    bool m_destroyed = false;

private:
    template <class T> friend class Weak;
    std::shared_ptr<Object*> m_token;
};

inline bool IsAlive(const Object* o) { return o != nullptr && o->IsAlive(); }

// A reference that may outlive its target.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) { reset(target); }
    void reset(T* target = nullptr)
    {
        if (target) m_token = static_cast<const Object*>(target)->m_token;
        else m_token.reset();
    }
    T* get() const
    {
        auto token = m_token.lock();
        if (!token || !*token || !(*token)->IsAlive()) return nullptr;
        return static_cast<T*>(*token);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::weak_ptr<Object*> m_token;
};

} // namespace engine
