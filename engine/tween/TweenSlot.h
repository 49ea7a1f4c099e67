#pragma once
// TweenSlot: one pooled tween or sequence. Internal to the tween module.
// Fields read every frame come first; a recycled slot keeps the capacity of
// its curve and sequence vectors, so steady reuse does not allocate.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Swings.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

enum class SlotState : std::uint8_t { Free, Active, Dead };

// A tween or a callback on a sequence's timeline; entries are kept sorted
// by start time (ties in insertion order).
struct SequenceEntry {
    float start = 0.0f;
    float end = 0.0f;
    std::uint32_t child = UINT32_MAX;    // pool slot of a tween, or none for a callback
    std::uint32_t callback = UINT32_MAX; // index into the sequence's callbacks
};

// Aligned so the fields an update reads share three cache lines: the
// state and times, then values and setter, then callback and swing.
struct alignas(64) TweenManager::Slot {
    std::uint32_t generation = 0; // bumped when killed: handles go stale at once
    std::uint32_t epoch = 0;      // bumped on kill, restart and complete: stops a walk in progress
    std::int64_t loop = 0;
    std::uint32_t parent = kNone; // owning sequence
    int loops = 1;                // -1 endless
    float duration = 0.0f;
    float delay = 0.0f;
    float delayLeft = 0.0f;
    float local = 0.0f;      // time into the current loop
    float childTime = -1.0f; // inside a sequence: the time it was last driven to
    SlotState state = SlotState::Free;
    Motion motion = Motion::Lerp;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateMode mode = UpdateMode::GameTime;
    bool playing = false;
    bool touched = false; // advanced at least once (delay included)
    bool started = false; // start value captured
    bool completed = false;
    bool autoKill = true;
    bool useCurve = false;
    bool captureStart = true;
    bool inclusiveStart = true; // the next sequence segment fires callbacks at its very start
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
    std::function<void(const glm::vec4&)> write;
    std::function<void()> onUpdate;
    SwingShape swing;

    std::function<glm::vec4()> read;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    const void* target = nullptr;
    std::uint32_t targetPrev = kNone;
    std::uint32_t targetNext = kNone;
    float lastItemStart = 0.0f;
    AnimationCurve curve;
    std::vector<SequenceEntry> entries;
    std::vector<std::function<void()>> callbacks;

    // Back to a fresh tween; keeps the generation and the vectors' capacity.
    void Reset();
};

} // namespace engine::tween
