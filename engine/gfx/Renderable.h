#pragma once
// Renderable: what the renderer draws, one mesh with one shared material and
// an optional per-object property block. Registered renderables are batched
// by material: values the shader reads per object (colour, opacity, the
// highlight set, outline, colour grading, blend weight) travel in an object
// table, so thousands of objects with their own values cost one draw call.
// Overrides of other properties split the object into a batch of its own.

#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/Mesh.h"

namespace engine::gfx {

namespace detail {
struct Batch;
}

class Renderable {
public:
    Renderable() = default;
    virtual ~Renderable();
    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;

    virtual glm::mat4 worldMatrix() const = 0;
    virtual int renderLayer() const { return 0; }

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    // Copies the renderer's block into `out` (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return !m_block.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return m_block; }

    // Weights 0..1; only the first blend shape is drawn.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // Drawn only while registered (components do it in OnEnable/OnDisable).
    void RegisterForRendering();
    void UnregisterFromRendering();
    bool isRegistered() const { return m_registered; }

private:
    friend struct detail::Batch;
    friend class SceneRenderer;
    MaterialPropertyBlock m_block;
    uint64_t m_blockVersion = 1;
    float m_blendWeight = 0.f;
    bool m_registered = false;
    // Where the renderer keeps this object.
    detail::Batch* m_batch = nullptr;
    int m_slot = -1;
    uint64_t m_batchKeyVersion = 0;
    const Mesh* m_slotMesh = nullptr;
    uint64_t m_slotMeshVersion = 0;
    size_t m_worldIndex = 0;
};

} // namespace engine::gfx
