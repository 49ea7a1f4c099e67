/*
 * Implements the node tree, its active state and its transforms. A change to a transform stamps
 * only the node itself; readers walk up to the root comparing stamps and rebuild a cached world
 * matrix only where something moved. Changes of parent or active flag compare activity in the
 * hierarchy before and after, and have the engine wake or sleep the subtree only when it really
 * changed. Parents own their children, and the engine owns the roots.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Rotation.h"

namespace engine {
namespace {
// One clock for every transform stamp, so a stamp never repeats (main thread only).
uint64_t g_transformStamp = 0;

// Applied to a vector, the product turns about Z first, then X, then Y. QuatToEuler relies on this
// order.
glm::quat EulerToQuat(const glm::vec3& deg)
{
    const glm::vec3 r = glm::radians(deg);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// fmod keeps the sign, so -90 becomes 270. Values within rounding distance of a full turn become
// 0, so a tiny negative angle does not read as almost 360.
float Wrap360(float deg)
{
    float d = std::fmod(deg, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 359.9995f) d = 0.f;
    return d;
}

glm::vec3 QuatToEuler(const glm::quat& q)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes column first. For the Y, X, Z order this element is minus the sine of the X
    // angle.
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, Y and Z turn about the same line and cannot be told apart,
        // so Z is set to 0 and Y takes the whole turn: (90, 30, 10) reads back as (90, 20, 0).
        x = m12 < 0.f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
} // namespace

Node::Node(Engine& engine, std::string name)
    : m_localVersion(++g_transformStamp), m_engine(&engine), m_name(std::move(name))
{
}

// Deletes the whole subtree, each pooled node leaving its pool on the way. It does not unlink the
// node from its parent's list or the roots.
Node::~Node()
{
    if (m_pool) m_pool->Forget(this);
    for (Node* c : m_children) delete c;
}

Node* Node::Create(std::string name, Node* parent)
{
    Engine* e = Engine::Instance();
    ENGINE_ASSERT(e != nullptr, "Node::Create needs a current Engine");
    Node* n = new Node(*e, std::move(name));
    if (parent) {
        n->m_parent = parent;
        parent->m_children.push_back(n);
    } else {
        e->AddRoot(n);
    }
    return n;
}

bool Node::activeInHierarchy() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_activeSelf) return false;
    return true;
}

void Node::SetActive(bool active)
{
    if (active == m_activeSelf) return;
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent only the flag changes, and the subtree follows when the parent is
    // activated. A destroyed node gets no further wake or sleep.
    if (was == now || m_destroyed) return;
    if (now) m_engine->WakeSubtree(this);
    else m_engine->SleepSubtree(this, true);
}

// Leaves the node in no list at all, so the caller must add it to a parent or to the roots right
// away.
void Node::DetachFromParent()
{
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        m_parent = nullptr;
    } else {
        m_engine->RemoveRoot(this);
    }
}

bool Node::IsChildOf(const Node* ancestor) const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

Node* Node::root()
{
    Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    if (parent == m_parent) return;
    // IsChildOf counts the node itself, so this also refuses a node as its own parent. Either case
    // would make a cycle, and the walks up to the root would never end.
    ENGINE_FAIL_IF(parent && parent->IsChildOf(this), "SetParent: '" + m_name + "' cannot become a child of its own descendant");
    // World values are read while the old parent still applies.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    const bool was = activeInHierarchy();
    DetachFromParent();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(this);
    } else {
        m_engine->AddRoot(this);
    }
    if (worldPositionStays) {
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's scale
        // is 0 there is nothing to divide by, and the world value is kept as the local one.
        const glm::vec3 ps = m_parent ? m_parent->lossyScale() : glm::vec3(1.f);
        m_localScale = glm::vec3(ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
            ps.z != 0.f ? ws.z / ps.z : ws.z);
        SetPositionAndRotation(wp, wr);
    }
    // Needed even when the local pose is kept, because the same local values now give another
    // world matrix.
    MarkDirty();
    const bool now = activeInHierarchy();
    // Wake and sleep come last, when the links and the pose are already consistent.
    if (was != now && !m_destroyed) {
        if (now) m_engine->WakeSubtree(this);
        else m_engine->SleepSubtree(this, true);
    }
}

int Node::siblingIndex() const
{
    const auto& list = m_parent ? m_parent->m_children : m_engine->m_roots;
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index)
{
    auto& list = m_parent ? m_parent->m_children : m_engine->m_roots;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the node is taken out: among three siblings, index 5 becomes 2, the last
    // place. SetAsLastSibling relies on this with its huge index.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows the path one child level per name, taking the first living match and never going back to
// try a namesake. An empty path gives null, not this node.
Node* Node::Find(std::string_view path) const
{
    const Node* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (Node* c : cur->m_children)
            if (c->IsAlive() && c->m_name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

// Depth first: a match deep under the first child is found before a direct child further on.
Node* Node::FindInDescendants(std::string_view name) const
{
    for (Node* c : m_children) {
        if (!c->IsAlive()) continue;
        if (c->m_name == name) return c;
        if (Node* n = c->FindInDescendants(name)) return n;
    }
    return nullptr;
}

void Node::MarkDirty()
{
    // Only this node's own stamp moves: its subtree notices through the
    // versions it last saw, so turning a planet costs one write, not one per
    // fragment.
    m_localVersion = ++g_transformStamp;
}

// Brings every ancestor up to date first, then takes a new stamp if the parent's version or the
// local stamp differs from the last one seen. If a parent's move is stamp 12, its version becomes
// 13; a child that last saw 9 notices and takes 14.
uint64_t Node::transformVersion() const
{
    const uint64_t parentVersion = m_parent ? m_parent->transformVersion() : 0;
    if (parentVersion != m_seenParentVersion || m_localVersion != m_seenLocalVersion) {
        m_seenParentVersion = parentVersion;
        m_seenLocalVersion = m_localVersion;
        m_version = ++g_transformStamp;
    }
    return m_version;
}

glm::mat4 Node::LocalMatrix() const
{
    return glm::translate(glm::mat4(1.f), m_localPosition) * glm::mat4_cast(m_localRotation) *
           glm::scale(glm::mat4(1.f), m_localScale);
}

// Trusts the versions as they stand, so transformVersion() must have run on this node first; that
// call also refreshes the ancestors this recursion reads.
const glm::mat4& Node::CurrentWorld() const
{
    if (m_worldVersion != m_version) {
        const glm::mat4 local = LocalMatrix();
        m_world = m_parent ? m_parent->CurrentWorld() * local : local;
        m_worldVersion = m_version;
    }
    return m_world;
}

const glm::mat4& Node::localToWorldMatrix() const
{
    transformVersion();
    return CurrentWorld();
}

// The ancestor's own matrix is left out, so the result does not change when the ancestor moves. If
// the walk never meets it, it ends at the root and gives the world matrix.
glm::mat4 Node::MatrixIn(const Node* ancestor) const
{
    if (!ancestor) return localToWorldMatrix();
    glm::mat4 m = LocalMatrix();
    for (const Node* n = m_parent; n && n != ancestor; n = n->m_parent) m = n->LocalMatrix() * m;
    return m;
}

// The group's own stamp is not included, so moving the group as a whole leaves the stamp
// unchanged. With no group above, the stamp covers the chain up to the root.
const Node* Node::renderGroup(uint64_t& stamp) const
{
    // Every stamp is fresh, so moving or re-parenting any node on the way raises the newest.
    stamp = m_localVersion;
    for (const Node* n = m_parent; n; n = n->m_parent) {
        if (n->m_renderGroup) return n;
        stamp = std::max(stamp, n->m_localVersion);
    }
    return nullptr;
}

glm::mat4 Node::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Node::SetLocalPosition(const glm::vec3& p)
{
    m_localPosition = p;
    MarkDirty();
}

void Node::SetLocalRotation(const glm::quat& q)
{
    // Normalized on each write, so rounding errors do not build up over repeated turns.
    m_localRotation = glm::normalize(q);
    MarkDirty();
}

void Node::SetLocalScale(const glm::vec3& s)
{
    m_localScale = s;
    MarkDirty();
}

glm::vec3 Node::localEulerAngles() const { return QuatToEuler(m_localRotation); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Node::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Composed from the quaternions rather than taken from the world matrix, which keeps scale out of
// it.
glm::quat Node::rotation() const
{
    return m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

glm::vec3 Node::eulerAngles() const { return QuatToEuler(rotation()); }

// A plain product per axis; the skew that a rotated child gets under an unevenly scaled parent is
// not represented.
glm::vec3 Node::lossyScale() const { return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale; }

void Node::SetPosition(const glm::vec3& p)
{
    m_localPosition = m_parent ? glm::vec3(glm::inverse(m_parent->localToWorldMatrix()) * glm::vec4(p, 1.f)) : p;
    MarkDirty();
}

void Node::SetRotation(const glm::quat& q)
{
    // Removes the parent's turn: with the parent at 90 degrees about Y, a wanted 120 is stored as
    // 30.
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
    MarkDirty();
}

void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q)
{
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const
{
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.f));
}

// Directions only turn and keep their length. TransformVector also applies scale, and its w of 0
// drops the translation.
glm::vec3 Node::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Node::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Node::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.f)); }
glm::vec3 Node::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Node::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp)
{
    const glm::vec3 f = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(f, f) < 1e-12f) return;
    SetRotation(LookRotation(f, worldUp));
}

void Node::Rotate(const glm::vec3& eulerDegrees, Space space)
{
    const glm::quat d = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(m_localRotation * d);
    else SetRotation(d * rotation());
}

void Node::Rotate(const glm::vec3& axis, float degrees, Space space)
{
    const glm::quat d = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) SetLocalRotation(m_localRotation * d);
    else SetRotation(d * rotation());
}

void Node::Translate(const glm::vec3& delta, Space space)
{
    // A step in own space follows the node's rotation but not its scale, so its length is in world
    // units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Node::AttachComponent(Component* c) { m_engine->OnComponentAttached(c); }

} // namespace engine
