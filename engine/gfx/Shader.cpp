/*
 * Declares the property tables of the built-in shaders, hands those shaders out by name, and keeps
 * the scene-wide values set at run time. Property names become ids through PropertyToID, and both
 * the constructor's index table and the map of globals are keyed by those ids. The built-in
 * shaders are made once for the process, while global values are held through ContextState and
 * belong to one context. Each global write also moves a single process-wide counter, so a cache
 * can compare one number instead of the values.
 */
#include "engine/gfx/Shader.h"

#include <unordered_map>

#include "engine/core/ContextState.h"

namespace engine::gfx {

namespace {

// The {0, 1} limits are a filler here, as they carry meaning only for the Range type.
ShaderPropertyInfo Color(const char* name, glm::vec4 v) { return {name, PropertyToID(name), ShaderPropertyType::Color, v, {0.f, 1.f}}; }
ShaderPropertyInfo Float(const char* name, float v) { return {name, PropertyToID(name), ShaderPropertyType::Float, glm::vec4(v, 0.f, 0.f, 0.f), {0.f, 1.f}}; }
// The limits are stored beside the default and not applied to it; nothing in this file clamps a
// value to them.
ShaderPropertyInfo Range(const char* name, float v, float lo, float hi)
{
    return {name, PropertyToID(name), ShaderPropertyType::Range, glm::vec4(v, 0.f, 0.f, 0.f), {lo, hi}};
}
ShaderPropertyInfo Vector(const char* name, glm::vec4 v) { return {name, PropertyToID(name), ShaderPropertyType::Vector, v, {0.f, 1.f}}; }

// Material-side values are neutral modifiers of the scene-wide settings, so
// an untouched material looks exactly as the global shading asks.
std::vector<ShaderPropertyInfo> ToonProperties()
{
    // Order matters: a property's place in this list is the index FindPropertyIndex returns. Both
    // toon shaders build the same list, so an index found in one also holds for the other.
    return {
        Color("_Color", {1.f, 1.f, 1.f, 1.f}),
        Range("_Opacity", 1.f, 0.f, 1.f),
        Color("_ShadowColor", {0.42f, 0.40f, 0.62f, 1.f}),
        Range("_RampThreshold", 0.5f, 0.f, 1.f),
        Range("_RampSmooth", 0.12f, 0.f, 1.f),
        Range("_CastedShadowIntensity", 1.f, 0.f, 1.f),
        Range("_ShadowIntensity", 1.f, 0.f, 1.f),
        Color("_SpecularColor", {1.f, 1.f, 1.f, 1.f}),
        Float("_SpecularDistance", 0.f),
        Float("_SpecularPower", 1.f),
        Range("_SpecularSmoothness", 0.05f, 0.f, 1.f),
        Color("_RimColor", {1.f, 1.f, 1.f, 1.f}),
        Range("_RimOperationAdd_Blend", 0.f, 0.f, 1.f),
        Range("_RimThreshold", 0.5f, 0.f, 1.f),
        Float("_RimPower", 1.f),
        Range("_RimSmoothness", 0.1f, 0.f, 1.f),
        Float("_RimShadowOffset", 1.f),
        Float("_RimShadowPower", 1.f),
        Float("_RimIntensity", 1.f),
        Color("_HighlightColor", {1.f, 1.f, 1.f, 1.f}),
        Range("_HighlightOperation", 0.f, 0.f, 1.f),
        Float("_HighlightScale", 1.f),
        Float("_HighlightPower", 1.f),
        Float("_HighlightSpeed", 0.f),
        Float("_HighlightRotation", 0.f),
        Float("_HighlightTiling", 1.f),
        Float("_HighlightContrast", 1.f),
        Float("_HighlightSaturation", 1.f),
        Float("_HighlightGamma", 1.f),
        Range("_HighlightValue", 0.f, 0.f, 1.f),
        Float("_Contrast", 1.f),
        Float("_Brightness", 0.f),
        Float("_Saturation", 1.f),
        Float("_Gamma", 1.f),
        Range("_HueShift", 0.f, -1.f, 1.f),
        Color("_OutlineColor", {0.f, 0.f, 0.f, 1.f}),
        Float("_OutlineWidth", 0.f),
        Float("_WorldTiling", 1.f),
    };
}

std::shared_ptr<Shader> Make(const char* name, ShaderKind kind, std::vector<ShaderPropertyInfo> props)
{
    return std::make_shared<Shader>(name, kind, std::move(props));
}

const std::vector<std::shared_ptr<Shader>>& BuiltIns()
{
    // Built on the first call and then kept, so repeated finds of one name share the same Shader
    // object.
    static const std::vector<std::shared_ptr<Shader>> shaders = {
        Make("Toon/Lit", ShaderKind::Toon, ToonProperties()),
        Make("Toon/Transparent", ShaderKind::Toon, ToonProperties()),
        Make("Unlit/Color", ShaderKind::Unlit, {Color("_Color", {1.f, 1.f, 1.f, 1.f}), Range("_Opacity", 1.f, 0.f, 1.f)}),
        Make("Skybox/Gradient", ShaderKind::Skybox,
             {Color("_TopColor", {0.29f, 0.47f, 0.86f, 1.f}), Color("_HorizonColor", {0.80f, 0.86f, 0.98f, 1.f}),
              Color("_BottomColor", {0.55f, 0.62f, 0.85f, 1.f}), Float("_Exponent", 1.2f),
              Vector("_SunDirection", {0.3f, 0.6f, -0.7f, 0.f}), Color("_SunColor", {1.f, 0.97f, 0.9f, 0.f})}),
        Make("Particles/Alpha", ShaderKind::Particle, {Color("_Color", {1.f, 1.f, 1.f, 1.f})}),
        Make("Particles/Additive", ShaderKind::Particle, {Color("_Color", {1.f, 1.f, 1.f, 1.f})}),
    };
    return shaders;
}

// The version counts over the whole process, so a cache that saw one
// context's globals never takes the next context's for the same.
uint64_t g_globalsVersion = 1;

// The globals a game set belong to its engine's context.
struct Globals {
    Globals() { ++g_globalsVersion; }
    std::unordered_map<int, glm::vec4> values;
};
Globals& globals() { return ContextState::State<Globals>(); }

} // namespace

Shader::Shader(std::string name, ShaderKind kind, std::vector<ShaderPropertyInfo> properties)
    : m_name(std::move(name)), m_kind(kind), m_properties(std::move(properties))
{
    // Fills a table indexed directly by id, grown on demand with -1 in the gaps. If the declared
    // ids are 3 and then 7, it ends with eight entries: 0 at 3, 1 at 7 and -1 elsewhere. Ids must
    // not be negative, and if an id repeats, the later declaration wins.
    for (size_t i = 0; i < m_properties.size(); ++i) {
        int id = m_properties[i].id;
        if (id >= static_cast<int>(m_indexById.size())) m_indexById.resize(static_cast<size_t>(id) + 1, -1);
        m_indexById[static_cast<size_t>(id)] = static_cast<int>(i);
    }
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    for (const auto& s : BuiltIns())
        if (s->name() == name) return s;
    return nullptr;
}

int Shader::FindPropertyIndex(int id) const
{
    // The table ends at the largest id this shader declares, so an id interned for something else
    // can lie past it.
    if (id < 0 || id >= static_cast<int>(m_indexById.size())) return -1;
    return m_indexById[static_cast<size_t>(id)];
}

// Only x carries the number. Setting a float over a name that held a full vector therefore clears
// its y, z and w.
void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalVector(name, glm::vec4(value, 0.f, 0.f, 0.f)); }

void Shader::SetGlobalVector(std::string_view name, glm::vec4 value)
{
    Globals& g = globals();
    g.values[PropertyToID(name)] = value;
    // Moves even when the new value equals the old one, so an equal write still counts as a
    // change.
    ++g_globalsVersion;
}

float Shader::GetGlobalFloat(std::string_view name) { return GetGlobalVector(name).x; }

glm::vec4 Shader::GetGlobalVector(std::string_view name)
{
    const Globals& g = globals();
    auto it = g.values.find(PropertyToID(name));
    // An unset global reads as zero, the same as one set to zero; HasGlobal and FindGlobal tell
    // the two apart. Looking up with find adds no entry, so reading a name never makes it count as
    // set.
    return it == g.values.end() ? glm::vec4(0.f) : it->second;
}

bool Shader::HasGlobal(std::string_view name) { return globals().values.count(PropertyToID(name)) != 0; }

const glm::vec4* Shader::FindGlobal(int id)
{
    const Globals& g = globals();
    auto it = g.values.find(id);
    return it == g.values.end() ? nullptr : &it->second;
}

uint64_t Shader::globalsVersion()
{
    // Called for its effect, not its result: if this creates the context's Globals, the
    // constructor moves the counter, and that has to happen before the counter is read.
    globals();
    return g_globalsVersion;
}

} // namespace engine::gfx
