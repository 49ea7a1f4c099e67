#pragma once
// UiSystem: the canvases of the current engine, laid out and drawn once per
// frame. The engine's systems own it and run it twice a frame: queued pointer
// input right after input (before any Update, so gameplay can ask whether a
// touch is over the UI), layout and drawing (Frame) after every tween, just
// before the render. Drawing only records a sprite batch (no GL), so it also
// runs headless when asked; otherwise it runs when the renderer is up.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/gfx/SpriteBatch.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/RectTransform.h"

namespace engine::ui {

class Canvas;
class Graphic;
class UIHoles;

class UiSystem {
    static inline UiSystem* s_current = nullptr;

public:
    // The system of the current engine; there is none without an engine.
    static UiSystem& Get();
    // The context names its system here while it holds one.
    static void SetCurrent(UiSystem* system) { s_current = system; }

    UiSystem() = default;
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Screen size the root canvases fit; the renderer's size when it runs,
    // else 1080 x 1920 unless set.
    glm::ivec2 screenSize() const;
    void SetScreenSize(int width, int height);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    EventSystem& events() { return m_events; }

    // Lays out every canvas now (size fitters, layout groups, rectangles).
    void UpdateLayout();
    // The frame's layout, then its batch when drawing.
    void Frame();

    // Records the frame's UI into the sprite batch.
    void BuildBatch();
    // Forces batch recording on (headless benchmarks) or leaves it to the renderer.
    void SetDrawingForced(bool forced) { m_forceDrawing = forced; }
    bool drawing() const;
    const gfx::SpriteBatch& batch() const { return m_batch; }

    struct Item {
        Graphic* graphic = nullptr;
        float alpha = 1.f;
        bool blocksRaycasts = true;
        bool receivesEvents = true;
        bool clipped = false;
        Rect clip{};
        const UIHoles* holes = nullptr;
        int layer = 0;
    };
    // Every active graphic, bottom to top.
    const std::vector<Item>& CollectItems();

private:
    void Visit(Node* n, Item state, Node* layerRoot);
    void FlushLayer(float screenHeight);
    // Root canvases by sorting order, ties in the order they came alive.
    const std::vector<Canvas*>& Layers();

    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_layers;
    std::vector<Canvas*> m_layoutCanvases;
    glm::ivec2 m_screen{0, 0};
    bool m_forceDrawing = false;
    EventSystem m_events;
    std::vector<Item> m_items;
    gfx::SpriteBatch m_batch;
    bool m_overlayAdded = false;

    struct Drawn {
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        glm::vec4 bounds; // x0, y0, x1, y1 in screen pixels
        int key;
        int depth;
    };
    struct Key {
        bool sdf;
        gfx::SdfStyle style;
        bool clipped;
        Rect clip;
        const UIHoles* holes;
        const gfx::Texture* texture; // null: the UI atlas
        bool operator==(const Key&) const = default;
    };
    std::vector<gfx::SpriteVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Drawn> m_drawn;
    std::vector<Key> m_keys;
    std::vector<uint32_t> m_order;
    std::vector<gfx::SpriteHole> m_holes;
};

} // namespace engine::ui
