#pragma once
// Template: a named builder that makes a node tree (the game's prefabs).
// Instantiate builds it inside a construction scope, so every component's
// fields are set before any Awake / OnEnable runs. Copies of a template share
// one identity (id()), which is what instance pools are keyed by.

#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.h"

namespace engine {

class Template {
public:
    using Builder = std::function<void(Node& root)>;
    Template() = default;
    Template(std::string name, Builder build);
    const std::string& name() const;
    explicit operator bool() const { return m_data && m_data->build; }
    void Build(Node& root) const { if (*this) m_data->build(root); }
    // The same for every copy of this template, null for an empty one.
    const void* id() const { return m_data.get(); }

private:
    struct Data {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Data> m_data;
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
