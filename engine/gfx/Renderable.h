#pragma once
// Renderable: what the renderer draws, one mesh with one shared material and
// an optional per-object property block. Registered renderables are batched
// by material: values the shader reads per object (colour, opacity, the
// highlight set, outline, colour grading, blend weight) travel in an object
// table, so thousands of objects with their own values cost one draw call.
// Overrides of other properties split the object into a batch of its own.
// An object under a render group is drawn in the group's space: its record
// is rewritten only when its place in the group or its values change.

#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/Mesh.h"

namespace engine {
class Node;
}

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
    // The node's layer for an object drawn at a node, otherwise 0.
    virtual int renderLayer() const;

    // The render group drawn around this object (nullptr: the world) and a
    // stamp that changes whenever matrixInGroup() may have. Only an object
    // drawn at a node has them; stamp 0 means unknown, so the matrix is read
    // every frame.
    struct Placement {
        const Node* group = nullptr;
        uint64_t stamp = 0;
    };
    Placement placement() const;
    // The matrix in that group's space.
    glm::mat4 matrixInGroup(const Node* group) const;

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

protected:
    // The node the object is drawn at: its pose, layer and group are read
    // straight from it, with no virtual call, for thousands of objects a frame.
    void DrawAt(const Node* node) { m_drawnAt = node; }

private:
    friend struct detail::Batch;
    friend class SceneRenderer;
    // What the renderer reads of an object every frame comes first, close
    // together: the weight fills the padding after the public flags.
    float m_blendWeight = 0.f;
    const Node* m_drawnAt = nullptr;
    detail::Batch* m_batch = nullptr; // where the renderer keeps this object
    const Mesh* m_slotMesh = nullptr;
    uint64_t m_slotMeshVersion = 0;
    uint64_t m_batchKeyVersion = 0;
    uint64_t m_blockVersion = 1;
    uint64_t m_placementStamp = 0; // this frame's
    uint64_t m_valuesVersion = 1;  // any change of the block or the blend weight
    MaterialPropertyBlock m_block;
    int m_slot = -1;
    bool m_registered = false;
    size_t m_worldIndex = 0;
};

} // namespace engine::gfx
