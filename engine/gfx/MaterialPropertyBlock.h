/*
 * Stores overrides as a short list with at most one entry per id, searched from front to back.
 * Names are turned into ids first, and both setters end in Put, which overwrites or appends.
 */
#pragma once
// MaterialPropertyBlock: per-renderer overrides of material values. A
// renderer copies blocks in and out (GetPropertyBlock / SetPropertyBlock), so
// one block object can be reused to edit many renderers.

#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/gfx/ShaderProperty.h"

namespace engine::gfx {

class MaterialPropertyBlock {
public:
    struct Entry {
        int id;
        // Takes part in equality: SetFloat with 1 and SetVector with (1, 0, 0, 0) store the same
        // value, yet the two blocks compare as different.
        bool isFloat;
        glm::vec4 value;
        bool operator==(const Entry&) const = default;
    };

    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
    void SetColor(std::string_view name, glm::vec4 v) { SetVector(PropertyToID(name), v); }
    void SetVector(std::string_view name, glm::vec4 v) { SetVector(PropertyToID(name), v); }
    void SetFloat(int id, float v) { Put(id, true, glm::vec4(v, 0.f, 0.f, 0.f)); }
    void SetVector(int id, glm::vec4 v) { Put(id, false, v); }
    void SetColor(int id, glm::vec4 v) { Put(id, false, v); }

    bool HasProperty(std::string_view name) const { return Find(PropertyToID(name)) != nullptr; }
    bool HasProperty(int id) const { return Find(id) != nullptr; }
    // Absent values read as zero.
    float GetFloat(std::string_view name) const { return GetVector(PropertyToID(name)).x; }
    glm::vec4 GetColor(std::string_view name) const { return GetVector(PropertyToID(name)); }
    glm::vec4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    glm::vec4 GetVector(int id) const
    {
        const Entry* e = Find(id);
        return e ? e->value : glm::vec4(0.f);
    }

    void Remove(std::string_view name) { Remove(PropertyToID(name)); }
    void Remove(int id) { std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Compares entries in order, so two blocks holding the same overrides set in a different order
    // are unequal.
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    const Entry* Find(int id) const
    {
        // The pointer returned goes into the vector, so it must not be kept across a Put, Remove
        // or Clear.
        for (const Entry& e : m_entries)
            if (e.id == id) return &e;
        return nullptr;
    }
    void Put(int id, bool isFloat, glm::vec4 v)
    {
        // Overwriting in place keeps ids unique and leaves the entry's position alone, so setting
        // the same properties again with the same values leaves the block equal to its earlier
        // copy.
        for (Entry& e : m_entries)
            if (e.id == id) {
                e.isFloat = isFloat;
                e.value = v;
                return;
            }
        m_entries.push_back({id, isFloat, v});
    }
    std::vector<Entry> m_entries;
};

} // namespace engine::gfx
