#pragma once
// uikit: the engine's UI toolkit. Screen-space canvases scaled from a
// 1080 x 1920 reference; rect transforms; images (simple, sliced, filled),
// distance-field text with a small rich-text subset; canvas groups;
// selectables, buttons and sliders; auto layout; clip rectangles and modal
// holes; an event system that hits the topmost raycast target; batched
// drawing through the renderer's sprite batch.
//
// Two decisions shape it. Everything but the final draw is plain CPU work
// (layout, events, meshes, even the batch), so screens run and are tested
// headless by tapping their buttons. And all UI pixels live in one atlas
// (generated sprites and the font's glyphs), painted lazily: a frame costs
// one draw call per change between image and text state, and graphics are
// reordered within a canvas (never across an overlap) to share them.

#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/EventData.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Font.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/GridLayoutGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/LayoutGroup.h"
#include "engine/uikit/RawImage.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/SafeArea.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Sprite.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "engine/uikit/UiAtlas.h"
#include "engine/uikit/UiSystem.h"
#include "engine/uikit/VertexHelper.h"
