#pragma once
// Error: the two ways the engine reacts to something wrong.
// - A failure a player, a file or a caller's data can cause logs one error and
//   returns a safe value: ENGINE_FAIL_IF / ENGINE_FAIL_IF_V.
// - An invariant of the engine's own bookkeeping is asserted with a message:
//   ENGINE_DEBUG_ASSERT checks in debug builds (the sanitizer build included)
//   and costs nothing in release; ENGINE_ASSERT (Log.h) always checks.
// The message is built only when the condition holds.

#include "engine/core/Log.h"

#define ENGINE_FAIL_IF(cond, msg) \
    do { if (cond) { ::engine::Log::Error(msg); return; } } while (0)

#define ENGINE_FAIL_IF_V(cond, value, msg) \
    do { if (cond) { ::engine::Log::Error(msg); return value; } } while (0)

#ifdef NDEBUG
#define ENGINE_DEBUG_ASSERT(cond, msg) do { (void)sizeof(!(cond)); } while (0)
#else
#define ENGINE_DEBUG_ASSERT(cond, msg) ENGINE_ASSERT(cond, msg)
#endif
