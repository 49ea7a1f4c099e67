/*
 * Makes node trees from a shared, immutable name and builder. Both Instantiate overloads go
 * through one helper, which creates the root, runs the builder on it and then applies the optional
 * world pose.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"

namespace engine {

Template::Template(std::string name, Builder build)
    : m_data(std::make_shared<const Data>(Data{std::move(name), std::move(build)}))
{
}

const std::string& Template::name() const
{
    // Static, so the reference returned for an empty template stays valid.
    static const std::string none;
    return m_data ? m_data->name : none;
}

ConstructionScope::ConstructionScope() { Engine::Instance()->BeginConstruction(); }
ConstructionScope::~ConstructionScope() { Engine::Instance()->EndConstruction(); }

namespace {
// The pose, when given, is set before anything under the new root wakes.
Node* Build(const Template& tpl, Node* parent, const glm::vec3* position, const glm::quat* rotation)
{
    if (!tpl) return nullptr;
    ConstructionScope scope;
    Node* n = Node::Create(tpl.name(), parent);
    tpl.Build(*n);
    // Rotation is dereferenced whenever position is set, so the two pointers must be given
    // together.
    if (position) n->SetPositionAndRotation(*position, *rotation);
    return n;
}
} // namespace

Node* Instantiate(const Template& tpl, Node* parent) { return Build(tpl, parent, nullptr, nullptr); }

Node* Instantiate(const Template& tpl, Node* parent, const glm::vec3& position, const glm::quat& rotation)
{
    return Build(tpl, parent, &position, &rotation);
}

} // namespace engine
