#include "engine/core/Template.h"

#include "engine/core/Engine.h"

namespace engine {

ConstructionScope::ConstructionScope() { Engine::Instance()->BeginConstruction(); }
ConstructionScope::~ConstructionScope() { Engine::Instance()->EndConstruction(); }

Node* Instantiate(const Template& tpl, Node* parent)
{
    if (!tpl) return nullptr;
    ConstructionScope scope;
    Node* n = Node::Create(tpl.name(), parent);
    tpl.Build(*n);
    return n;
}

Node* Instantiate(const Template& tpl, Node* parent, const glm::vec3& position, const glm::quat& rotation)
{
    if (!tpl) return nullptr;
    ConstructionScope scope;
    Node* n = Node::Create(tpl.name(), parent);
    tpl.Build(*n);
    n->SetPositionAndRotation(position, rotation);
    return n;
}

} // namespace engine
