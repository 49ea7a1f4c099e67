#pragma once
// Per-object shader values on shared materials: a table of the object's
// values, of which only those that differ from the material are written into
// one property block per object, so objects keep sharing (and batching) the
// material.

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/common/SerializableDictionary.h"

namespace Nimbo {

class Visual;

class InstancedRenderer : public engine::Component {
public:
    struct SerializedPropertyValue {
        int type = 2; // 0 colour, 1 vector, 2 float, 3 range
        float floatValue = 0.f;
        glm::vec4 colorValue{0.f};
        glm::vec4 vectorValue{0.f};
        bool hasChanged = false;
    };
    class SerializedPropertyValueDictionary : public SerializableDictionary<std::string, SerializedPropertyValue> {};

    int reference = 1;
    SerializedPropertyValueDictionary serializedPropertyValues;
    std::vector<engine::Weak<engine::gfx::MeshRenderer>> attachedRenderer;
    Visual* attachedVisual = nullptr;
    std::unique_ptr<engine::gfx::MaterialPropertyBlock> propertyBlock;

    std::shared_ptr<engine::gfx::Material> material() const;
    bool isInitialized() const { return propertyBlock != nullptr; }

    void SetColor(const std::string& _propertyName, glm::vec4 _color);
    void SetVector(const std::string& _propertyName, glm::vec4 _vector);
    void SetFloat(const std::string& _propertyName, float _value);
    glm::vec4 GetColor(const std::string& _propertyName) const;
    glm::vec4 GetVector(const std::string& _propertyName) const;
    float GetFloat(const std::string& _propertyName) const;

    // Tweens from the stored value, tagged with this component; an inactive
    // handle (and an error) for a property not in the table.
    engine::tween::TweenHandle DOFloat(float _to, const std::string& _propertyName, float _duration);
    engine::tween::TweenHandle DOColor(glm::vec4 _to, const std::string& _propertyName, float _duration);

    void ResetProperty(const std::string& _propertyName);
    void ResetAllProperty();
    void AttachRenderers();

    // Authoring.
    bool AddSerializedProperty(int _index, const engine::gfx::Material& _material);
    void ClearSerializedProperty();
    void OnUndo();
    // What adding the component to an object does while authoring: refuses a
    // second one in the hierarchy (destroying itself, false), removes those of
    // children, attaches the renderers and fills the table from the material.
    bool OnAddedWhileAuthoring();

    // Creates the blocks and writes the changed entries (also on first use).
    void Initialize();

    void Awake() override;
    void OnDestroy() override;

private:
    template <class Apply> void Set(const std::string& name, Apply apply);
    std::vector<engine::gfx::MeshRenderer*> LiveRenderers() const;
};

} // namespace Nimbo
