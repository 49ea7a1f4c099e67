#pragma once
// Node: a scene object with a name, an active flag, a layer, a tag, a parent,
// children, a local transform and components. Axes: +X right, +Y up, +Z
// forward (cameras look along their +Z). Euler angles are degrees applied
// Z, then X, then Y (yaw outermost). World matrices are cached; a change
// stamps only the node changed, and a node below finds out lazily by comparing
// the stamps it last saw on its way up, so moving a parent is O(1).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Engine;
class InstancePool;

enum class Space { Self, World };

class Node final : public Object {
public:
    // A new active node under parent (or a root of the active scene).
    static Node* Create(std::string name = "Node", Node* parent = nullptr);
    ~Node() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    // Read for every drawn object every frame: kept on one cache line with the layer.
    Node* m_parent = nullptr;
    uint64_t m_localVersion;
    bool m_renderGroup = false;
    bool m_activeSelf = true;

public:
    int layer = 0;
    std::string tag = "Untagged";

    // Hierarchy
    Node* parent() const { return m_parent; }
    const std::vector<Node*>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    Node* child(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    // worldPositionStays keeps the world pose; otherwise the local one is kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a path "a/b/c" below this node.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* FindInDescendants(std::string_view name) const;
    bool IsChildOf(const Node* ancestor) const;
    Node* root();

    // Activation
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Transform
    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;
    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    // Changes with every change of this node's world pose (or an ancestor's), never repeats.
    uint64_t transformVersion() const;
    // This node's matrix in the space of an ancestor (nullptr: the world).
    glm::mat4 MatrixIn(const Node* ancestor) const;

    // A render group's subtree is drawn in the group's own space, so turning
    // the group moves one matrix for the renderer, not one per object in it.
    void SetRenderGroup(bool group) { m_renderGroup = group; }
    // Starts loading the fields the renderer reads of every drawn object, a
    // few objects ahead of reading them.
    void PrefetchPlacement() const
    {
        __builtin_prefetch(&m_parent);
        __builtin_prefetch(&layer);
    }
    // The nearest ancestor that is a render group (nullptr: none). stamp is
    // the newest on the way up to it, the group's own excluded (to the root
    // when there is none): it changes whenever MatrixIn(group) may have.
    const Node* renderGroup(uint64_t& stamp) const;

    // Components
    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    Engine& engine() const { return *m_engine; }
    bool dontDestroyOnLoad() const { return m_dontDestroyOnLoad; }

private:
    friend class Engine;
    friend class Component;
    friend class InstancePool;
    friend void Release(Node* node);
    Node(Engine& engine, std::string name);

    void AttachComponent(Component* c);
    void MarkDirty();
    glm::mat4 LocalMatrix() const;
    // The world matrix once transformVersion() has brought the stamps up to date.
    const glm::mat4& CurrentWorld() const;
    void DetachFromParent();
    template <class T> T* FindInChildrenImpl(bool includeInactive) const;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Engine* m_engine;
    std::string m_name;
    std::vector<Node*> m_children; // owned
    std::vector<std::unique_ptr<Component>> m_components;
    glm::vec3 m_localPosition{0.f};
    glm::quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 m_localScale{1.f};
    mutable glm::mat4 m_world{1.f};
    mutable uint64_t m_seenLocalVersion = 0;
    mutable uint64_t m_seenParentVersion = 0;
    mutable uint64_t m_version = 0;
    mutable uint64_t m_worldVersion = 0;
    InstancePool* m_pool = nullptr; // set on the root of a pooled instance
    bool m_pooledIdle = false;
    bool m_pooledFresh = false; // built by its pool and never taken yet
    bool m_dontDestroyOnLoad = false;
};

template <class T, class... A>
T* Node::AddComponent(A&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* c = owned.get();
    c->m_node = this;
    c->m_hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    c->m_hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    m_components.push_back(std::move(owned));
    AttachComponent(c);
    return c;
}

template <class T>
T* Node::GetComponent() const
{
    for (const auto& c : m_components)
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const
{
    for (const auto& c : m_components)
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* Node::FindInChildrenImpl(bool includeInactive) const
{
    if (!includeInactive && !m_activeSelf) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Node* n : m_children)
        if (n->IsAlive())
            if (T* t = n->FindInChildrenImpl<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return FindInChildrenImpl<T>(includeInactive);
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !m_activeSelf) return;
    GetComponents<T>(out);
    for (Node* n : m_children)
        if (n->IsAlive()) n->CollectInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy()) CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return m_node->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_node->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_node->GetComponentInParent<T>(); }

} // namespace engine
