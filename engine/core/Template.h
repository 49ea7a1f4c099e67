#pragma once
// Template: a named builder that makes a node tree (the game's prefabs).
// Instantiate builds it inside a construction scope, so every component's
// fields are set before any Awake / OnEnable runs.

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.h"

namespace engine {

class Template {
public:
    using Builder = std::function<void(Node& root)>;
    Template() = default;
    Template(std::string name, Builder build) : m_name(std::move(name)), m_build(std::move(build)) {}
    const std::string& name() const { return m_name; }
    explicit operator bool() const { return static_cast<bool>(m_build); }
    void Build(Node& root) const { if (m_build) m_build(root); }

private:
    std::string m_name;
    Builder m_build;
};

Node* Instantiate(const Template& tpl, Node* parent = nullptr);
// Position and rotation are in world space.
Node* Instantiate(const Template& tpl, Node* parent, const glm::vec3& position, const glm::quat& rotation);

template <class T>
T* Instantiate(const Template& tpl, Node* parent = nullptr)
{
    Node* n = Instantiate(tpl, parent);
    return n ? n->GetComponent<T>() : nullptr;
}

template <class T>
T* Instantiate(const Template& tpl, Node* parent, const glm::vec3& position, const glm::quat& rotation)
{
    Node* n = Instantiate(tpl, parent, position, rotation);
    return n ? n->GetComponent<T>() : nullptr;
}

// RAII construction scope on the current engine.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

} // namespace engine
