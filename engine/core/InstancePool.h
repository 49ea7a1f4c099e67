#pragma once
// Instances of a template kept for reuse: shots, impacts, blasts come and go
// many times a second, and building their nodes, components and particle
// buffers anew each time is what a busy frame would spend its allocations on.
//
//   Node* fx = Spawn(tpl, nullptr, at, rotation);   // an idle one, or a new one
//   Release(fx);                                     // back to the pool
//
// A released instance is deactivated (OnDisable runs, its routines stop) and
// parked as an inactive root. Taking it again puts back what a fresh instance
// has: the local pose, active flag and enabled flags of every node and
// component as the template built them; each component's OnReuse() resets
// its own state; then it is placed and activated, so OnEnable runs again.
// Awake runs once per instance: when it is pre-warmed (asleep, at load), or
// else on its first activation; Start runs once.
// Instances whose tree changed shape, or beyond the idle limit, are destroyed
// instead of kept. A pooled instance destroyed by anyone (its parent's end, a
// scene load) simply leaves its pool.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Template.h"

namespace engine {

class Node;

class InstancePool {
public:
    static constexpr int kDefaultIdleLimit = 32;

    explicit InstancePool(Template tpl);
    ~InstancePool();
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;

    // Position and rotation, when given, are in world space.
    Node* Take(Node* parent, const glm::vec3* position, const glm::quat* rotation);
    // Only this pool's live instances go back, each once.
    void Give(Node* root);
    // Builds idle instances until count exist (awoken but asleep: no
    // OnEnable yet), and keeps at least that many idle from then on.
    void Prewarm(int count);
    // Every live instance goes back at once.
    void GiveAll();

    const Template& source() const { return m_template; }
    // The pool a node is the root of an instance of, or null.
    static InstancePool* Owning(const Node* root);
    int idleCount() const { return static_cast<int>(m_idle.size()); }
    int liveCount() const { return static_cast<int>(m_instances.size() - m_idle.size()); }
    // Instances this pool ever built.
    int builtCount() const { return m_built; }
    int idleLimit() const { return m_idleLimit; }
    void SetIdleLimit(int limit) { m_idleLimit = limit < 0 ? 0 : limit; }

private:
    friend class Node;
    struct Fresh {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        bool active;
        unsigned components;
    };

    Node* Build();
    void Record(const Node& n);
    // The node count and component counts still match what the template built.
    bool SameShape(const Node& root) const;
    void Restore(Node& root);
    void Forget(Node* n);

    Template m_template;
    std::vector<Fresh> m_fresh;         // preorder, root first
    std::vector<bool> m_freshEnabled;   // every component, in the same order
    std::vector<Node*> m_instances;     // alive, idle or live
    std::vector<Node*> m_idle;
    int m_built = 0;
    int m_idleLimit = kDefaultIdleLimit;
};

// The current engine's pool of a template (made on first use).
InstancePool& PoolOf(const Template& tpl);

// A pooled instance of the template (null for an empty template).
Node* Spawn(const Template& tpl, Node* parent = nullptr);
Node* Spawn(const Template& tpl, Node* parent, const glm::vec3& position, const glm::quat& rotation);
// A pooled instance goes back to its pool; a node inside one is switched off
// (taking the instance again turns it back on); anything else is destroyed.
void Release(Node* node);
inline void Prewarm(const Template& tpl, int count) { if (tpl) PoolOf(tpl).Prewarm(count); }

} // namespace engine
