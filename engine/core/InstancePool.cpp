/*
 * Hands out instances of one template and takes them back, so most spawns reuse a parked tree. The
 * first build records the tree's pose, flags and component counts in preorder; that record later
 * decides whether a returned tree can be kept and what a reused one is reset to. An instance
 * leaves the idle list in Take and returns through Give, while the list of all instances shrinks
 * only when a node's destructor calls Forget. Spawn and Release route callers to the right pool.
 */
#include "engine/core/InstancePool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {

InstancePool::InstancePool(Template tpl) : m_template(std::move(tpl)) {}

// The pool does not own its nodes. Clearing their back pointers keeps a node that dies later from
// calling Forget on a destroyed pool.
InstancePool::~InstancePool()
{
    for (Node* n : m_instances) n->m_pool = nullptr;
}

// Node entries and enabled flags go to two flat lists in the same preorder that SameShape and
// Restore walk; changing one walk means changing all three.
void InstancePool::Record(const Node& n)
{
    m_fresh.push_back({n.localPosition(), n.localRotation(), n.localScale(), n.activeSelf(),
                       static_cast<unsigned>(n.components().size())});
    for (const auto& c : n.components()) m_freshEnabled.push_back(c->enabled());
    for (const Node* child : n.children()) Record(*child);
}

Node* InstancePool::Build()
{
    Node* n = nullptr;
    {
        ConstructionScope scope;
        n = Node::Create(m_template.name());
        m_template.Build(*n);
        // Recorded once, before the root is switched off. The root always adds an entry, so an
        // empty list means nothing was built yet.
        if (m_fresh.empty()) Record(*n);
        // Parked asleep: nothing wakes before the instance is first taken.
        n->SetActive(false);
    }
    n->m_pool = this;
    n->m_pooledFresh = true;
    m_instances.push_back(n);
    ++m_built;
    return n;
}

// Walks the tree against the recorded counts. With counts 2, 1, 0, a root that lost its last child
// matches twice but ends at index 2 instead of 3, so the final size check rejects it.
bool InstancePool::SameShape(const Node& root) const
{
    size_t index = 0;
    const auto walk = [&](const auto& self, const Node& n) -> bool {
        if (index >= m_fresh.size() || m_fresh[index].components != n.components().size()) return false;
        ++index;
        for (const Node* child : n.children())
            if (!self(self, *child)) return false;
        return true;
    };
    return walk(walk, root) && index == m_fresh.size();
}

// Needs a tree that passed SameShape, since the indexes are not checked here. The root is inactive
// throughout, so switching children on wakes nothing yet.
void InstancePool::Restore(Node& root)
{
    size_t index = 0;
    size_t component = 0;
    const auto walk = [&](const auto& self, Node& n) -> void {
        const Fresh& f = m_fresh[index++];
        n.SetLocalPosition(f.position);
        n.SetLocalRotation(f.rotation);
        n.SetLocalScale(f.scale);
        // The root stays asleep until it is placed.
        if (&n != &root) n.SetActive(f.active);
        for (const auto& c : n.components()) {
            c->SetEnabled(m_freshEnabled[component++]);
            c->OnReuse();
        }
        for (Node* child : n.children()) self(self, *child);
    };
    walk(walk, root);
}

Node* InstancePool::Take(Node* parent, const glm::vec3* position, const glm::quat* rotation)
{
    if (!m_template) return nullptr;
    Node* n = nullptr;
    if (!m_idle.empty()) {
        n = m_idle.back();
        m_idle.pop_back();
        n->m_pooledIdle = false;
    } else {
        n = Build();
    }
    // A pre-warmed instance is still as its template built it.
    if (!std::exchange(n->m_pooledFresh, false)) Restore(*n);
    if (parent) n->SetParent(parent, false);
    const Fresh& root = m_fresh.front();
    n->SetLocalPosition(root.position);
    n->SetLocalRotation(root.rotation);
    n->SetLocalScale(root.scale);
    // Both pointers are given or neither: only position is tested.
    if (position) n->SetPositionAndRotation(*position, *rotation);
    // Activated last, so callbacks see the final parent and pose.
    n->SetActive(true);
    return n;
}

void InstancePool::Give(Node* root)
{
    // Ignores null, another pool's node, a second release and a node already being destroyed.
    if (!root || root->m_pool != this || root->m_pooledIdle || !root->IsAlive()) return;
    if (idleCount() >= m_idleLimit || !SameShape(*root)) {
        root->engine().Destroy(root);
        return;
    }
    // Switched off before it is detached: an active node leaving an inactive parent would become
    // active in the hierarchy and wake.
    root->SetActive(false);
    // A released instance outlives whatever it was under.
    if (root->parent()) root->SetParent(nullptr, false);
    root->m_pooledIdle = true;
    m_idle.push_back(root);
}

void InstancePool::Prewarm(int count)
{
    if (!m_template) return;
    m_idleLimit = std::max(m_idleLimit, count);
    // Live instances count too: with 3 already built, a count of 5 builds 2 more.
    while (static_cast<int>(m_instances.size()) < count) {
        Node* n = Build();
        n->m_pooledIdle = true;
        m_idle.push_back(n);
        // Awake now, at load: what it prepares (buffers, the pools of what it
        // spawns) is then ready before the first use.
        n->engine().AwakeSubtree(n);
    }
}

void InstancePool::GiveAll()
{
    // Runs backwards and rechecks the index, so the list may shrink while instances are being put
    // to sleep.
    for (size_t i = m_instances.size(); i-- > 0;)
        if (i < m_instances.size() && !m_instances[i]->m_pooledIdle) Give(m_instances[i]);
}

void InstancePool::Forget(Node* n)
{
    std::erase(m_instances, n);
    if (n->m_pooledIdle) std::erase(m_idle, n);
}

InstancePool* InstancePool::Owning(const Node* root) { return root ? root->m_pool : nullptr; }

InstancePool& PoolOf(const Template& tpl) { return Engine::Instance()->PoolOf(tpl); }

Node* Spawn(const Template& tpl, Node* parent)
{
    return tpl ? PoolOf(tpl).Take(parent, nullptr, nullptr) : nullptr;
}

Node* Spawn(const Template& tpl, Node* parent, const glm::vec3& position, const glm::quat& rotation)
{
    return tpl ? PoolOf(tpl).Take(parent, &position, &rotation) : nullptr;
}

void Release(Node* node)
{
    if (!node || !node->IsAlive()) return;
    if (node->m_pool) {
        node->m_pool->Give(node);
        return;
    }
    // Only an instance's root carries a pool pointer, so a node inside one is recognised by
    // walking up its parents.
    for (const Node* p = node->parent(); p; p = p->parent())
        if (p->m_pool) {
            node->SetActive(false);
            return;
        }
    node->engine().Destroy(node);
}

} // namespace engine
