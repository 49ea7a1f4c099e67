/*
 * Overrides material properties per object through property blocks, leaving the shared material
 * untouched. A dictionary entry holds each property's value and whether it differs from the
 * material; Set writes a change to the entry and to the live renderers. AttachRenderers must come
 * before Initialize, which creates the block the setters need. The tweens go through the same
 * setters, and OnDestroy stops them and clears the blocks.
 */
#include "game/render/InstancedRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/render/Visual.h"

namespace Nimbo {

using engine::gfx::Material;
using engine::gfx::MeshRenderer;

namespace {
bool SameVector(glm::vec4 a, glm::vec4 b)
{
    const glm::vec4 d = a - b;
    // Compares the squared distance, so vectors less than about 0.00001 apart count as equal.
    return glm::dot(d, d) < 1e-10f;
}

std::string NotSerialized(const std::string& name, const engine::Node* node)
{
    return "Property " + name + " is not serialized on this instanced renderer (" + (node ? node->name() : std::string()) + ")";
}

void WriteEntry(engine::gfx::MaterialPropertyBlock& block, const std::string& name, const InstancedRenderer::SerializedPropertyValue& v)
{
    // The same numbering as in AddSerializedProperty: 0 is a colour, 1 a vector, and the rest are
    // written as floats.
    switch (v.type) {
    case 0: block.SetColor(name, v.colorValue); break;
    case 1: block.SetVector(name, v.vectorValue); break;
    default: block.SetFloat(name, v.floatValue); break;
    }
}
} // namespace

// The list holds weak references; renderers that are gone are left out here but stay in the list.
std::vector<MeshRenderer*> InstancedRenderer::LiveRenderers() const
{
    std::vector<MeshRenderer*> out;
    for (const auto& w : attachedRenderer)
        if (MeshRenderer* r = w.get()) out.push_back(r);
    return out;
}

// Speaks for the first attached renderer only: if that one is gone the result is null, even when
// others live.
std::shared_ptr<Material> InstancedRenderer::material() const
{
    if (attachedRenderer.empty()) return nullptr;
    MeshRenderer* first = attachedRenderer.front().get();
    return first ? first->sharedMaterial : nullptr;
}

// Shared body of the three setters. The apply function stores the value in the entry, then returns
// true if it put an override in the block, or false if the renderer's material already gives that
// value.
template <class Apply>
void InstancedRenderer::Set(const std::string& name, Apply apply)
{
    ENGINE_FAIL_IF(!propertyBlock, "Property block is null");
    SerializedPropertyValue* entry = serializedPropertyValues.Find(name);
    ENGINE_FAIL_IF(!entry, NotSerialized(name, node()));
    const std::vector<MeshRenderer*> renderers = LiveRenderers();
    bool overridden = false;
    for (MeshRenderer* r : renderers) {
        // Loads this renderer's own block first, because setting a block replaces the whole of it:
        // without this, its other overrides would be lost or taken from the previous renderer.
        r->GetPropertyBlock(*propertyBlock);
        if (apply(*entry, r->sharedMaterial.get())) {
            overridden = true;
            r->SetPropertyBlock(*propertyBlock);
        } else if (propertyBlock->HasProperty(name)) {
            // Back to the material's value: an earlier override would stay drawn.
            propertyBlock->Remove(name);
            r->SetPropertyBlock(*propertyBlock);
        }
    }
    // With no live renderer apply never ran, so the entry keeps both its old value and its flag.
    if (!renderers.empty()) entry->hasChanged = overridden;
}

void InstancedRenderer::SetColor(const std::string& name, glm::vec4 color)
{
    Set(name, [&](SerializedPropertyValue& e, const Material* m) {
        e.colorValue = color;
        // A value equal to the material's needs no override. Returning false also lets Set remove
        // one left from before.
        if (!m || SameVector(color, m->GetColor(name))) return false;
        propertyBlock->SetColor(name, color);
        return true;
    });
}

void InstancedRenderer::SetVector(const std::string& name, glm::vec4 vector)
{
    Set(name, [&](SerializedPropertyValue& e, const Material* m) {
        e.vectorValue = vector;
        if (!m || SameVector(vector, m->GetVector(name))) return false;
        propertyBlock->SetVector(name, vector);
        return true;
    });
}

void InstancedRenderer::SetFloat(const std::string& name, float value)
{
    Set(name, [&](SerializedPropertyValue& e, const Material* m) {
        e.floatValue = value;
        // An exact comparison, unlike the vectors: the smallest difference from the material makes
        // an override.
        if (!m || value == m->GetFloat(name)) return false;
        propertyBlock->SetFloat(name, value);
        return true;
    });
}

// Reads the stored entry, not the renderer's block, so it shows what was last set here. An unknown
// name gives zeros.
glm::vec4 InstancedRenderer::GetColor(const std::string& name) const
{
    const SerializedPropertyValue* e = serializedPropertyValues.Find(name);
    return e ? e->colorValue : glm::vec4(0.f);
}

glm::vec4 InstancedRenderer::GetVector(const std::string& name) const
{
    const SerializedPropertyValue* e = serializedPropertyValues.Find(name);
    return e ? e->vectorValue : glm::vec4(0.f);
}

float InstancedRenderer::GetFloat(const std::string& name) const
{
    const SerializedPropertyValue* e = serializedPropertyValues.Find(name);
    return e ? e->floatValue : 0.f;
}

engine::tween::TweenHandle InstancedRenderer::DOFloat(float to, const std::string& name, float duration)
{
    ENGINE_FAIL_IF_V(!serializedPropertyValues.ContainsKey(name), {}, NotSerialized(name, node()));
    // Starts from the stored value. The callback holds this object, so it is also made the tween's
    // target, which lets OnDestroy kill the tween.
    return engine::tween::Animate(GetFloat(name), to, duration, [this, name](float v) { SetFloat(name, v); }).SetTarget(this);
}

engine::tween::TweenHandle InstancedRenderer::DOColor(glm::vec4 to, const std::string& name, float duration)
{
    ENGINE_FAIL_IF_V(!serializedPropertyValues.ContainsKey(name), {}, NotSerialized(name, node()));
    return engine::tween::Animate(GetColor(name), to, duration, [this, name](glm::vec4 v) { SetColor(name, v); }).SetTarget(this);
}

// Goes through the setters with the first renderer's material value. A second renderer whose
// material differs, say 1 against 0, is therefore overridden with 0 rather than returned to its
// own.
void InstancedRenderer::ResetProperty(const std::string& name)
{
    const SerializedPropertyValue* e = serializedPropertyValues.Find(name);
    const auto m = material();
    if (!e || !m) return;
    switch (e->type) {
    case 0: SetColor(name, m->GetColor(name)); break;
    case 1: SetVector(name, m->GetVector(name)); break;
    default: SetFloat(name, m->GetFloat(name)); break;
    }
}

void InstancedRenderer::ResetAllProperty()
{
    // The names are copied first so that the setters do not run while the dictionary is being
    // walked.
    std::vector<std::string> names;
    for (const auto& [name, value] : serializedPropertyValues) names.push_back(name);
    for (const auto& name : names) ResetProperty(name);
}

void InstancedRenderer::AttachRenderers()
{
    attachedRenderer.clear();
    // A mesh renderer on the node itself is enough; otherwise the node's Visual is set up, and
    // added first if there is none.
    if (MeshRenderer* own = GetComponent<MeshRenderer>()) {
        attachedRenderer.emplace_back(own);
        return;
    }
    Visual* visual = GetComponent<Visual>();
    if (!visual) visual = node()->AddComponent<Visual>();
    visual->SetUp();
}

bool InstancedRenderer::AddSerializedProperty(int index, const Material& mat)
{
    const auto& shader = *mat.shader();
    if (index < 0 || index >= shader.propertyCount()) return false;
    const auto& info = shader.property(index);
    if (serializedPropertyValues.ContainsKey(info.name)) return false;
    SerializedPropertyValue v;
    v.type = static_cast<int>(info.type);
    // Read as a vector whatever the type; a float arrives in x.
    const glm::vec4 value = mat.GetVector(info.id);
    if (v.type == 0) v.colorValue = value;
    else if (v.type == 1) v.vectorValue = value;
    else v.floatValue = value.x;
    serializedPropertyValues.Add(info.name, v);
    return true;
}

// Keeps only the entries that override the material. A setter called later with a dropped name
// fails, as the property is no longer listed.
void InstancedRenderer::ClearSerializedProperty()
{
    SerializedPropertyValueDictionary kept;
    for (const auto& [name, value] : serializedPropertyValues)
        if (value.hasChanged) kept.Add(name, value);
    serializedPropertyValues = kept;
}

void InstancedRenderer::OnUndo()
{
    for (MeshRenderer* r : LiveRenderers()) {
        if (!r->sharedMaterial) continue;
        // Collected and removed after the loop, since removing an entry during it would break the
        // iteration. A property that one renderer's material lacks is dropped for the whole
        // object.
        std::vector<std::string> missing;
        // Starts empty, so an override with no changed entry behind it disappears from the
        // renderer.
        engine::gfx::MaterialPropertyBlock block;
        for (const auto& [name, value] : serializedPropertyValues) {
            if (!r->sharedMaterial->HasProperty(name)) missing.push_back(name);
            else if (value.hasChanged) WriteEntry(block, name, value);
        }
        for (const auto& name : missing) serializedPropertyValues.Remove(name);
        r->SetPropertyBlock(block);
    }
}

// Allows one instanced renderer per branch: this one gives way to another on an ancestor or on its
// own node, but removes those on its children. It then rebuilds the entries from the material.
bool InstancedRenderer::OnAddedWhileAuthoring()
{
    for (engine::Node* n = node()->parent(); n; n = n->parent())
        if (n->GetComponent<InstancedRenderer>()) {
            engine::Log::Error("Instanced renderer already exist on gameObject " + node()->name() +
                               "\n More information on the official documentation in the learning center.");
            engine::Destroy(this);
            return false;
        }
    for (const auto& c : node()->components())
        if (auto* other = dynamic_cast<InstancedRenderer*>(c.get()); other && other != this && other->IsAlive()) {
            engine::Log::Error("Instanced renderer already exist on gameObject " + node()->name() +
                               "\n More information on the official documentation in the learning center.");
            engine::Destroy(this);
            return false;
        }
    for (InstancedRenderer* child : node()->GetComponentsInChildren<InstancedRenderer>(true)) {
        if (child == this || child->node() == node()) continue;
        engine::Log::Info("Instanced renderer has been removed on children gameObject " + child->node()->name());
        engine::Destroy(child);
    }
    AttachRenderers();
    serializedPropertyValues.Clear();
    if (const auto m = material())
        for (int i = 0; i < m->shader()->propertyCount(); ++i) AddSerializedProperty(i, *m);
    // Without this, Initialize would return at once and keep the old block.
    propertyBlock.reset();
    Initialize();
    return true;
}

void InstancedRenderer::Initialize()
{
    if (propertyBlock) return;
    for (MeshRenderer* r : LiveRenderers()) {
        // Each renderer starts from a fresh block, and the last one stays as the setters' working
        // copy. With no live renderer the block stays null, and the setters fail until a later
        // Initialize finds one.
        propertyBlock = std::make_unique<engine::gfx::MaterialPropertyBlock>();
        r->GetPropertyBlock(*propertyBlock);
        // Only changed entries are written, so the other properties keep following the material.
        for (const auto& [name, value] : serializedPropertyValues)
            if (value.hasChanged) WriteEntry(*propertyBlock, name, value);
        r->SetPropertyBlock(*propertyBlock);
    }
}

void InstancedRenderer::Awake()
{
    if (attachedRenderer.empty()) AttachRenderers();
    Initialize();
}

void InstancedRenderer::OnDestroy()
{
    // Comes first, as a running tween would call a setter on an object that is going away.
    engine::tween::TweenManager::Get().Kill(this);
    if (!propertyBlock) return;
    propertyBlock->Clear();
    // The emptied block puts the surviving renderers back to their material's values.
    for (MeshRenderer* r : LiveRenderers()) r->SetPropertyBlock(*propertyBlock);
}

} // namespace Nimbo
