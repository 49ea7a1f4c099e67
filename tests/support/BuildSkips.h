#pragma once
// What some builds cannot run, named, each skip with its reason: the wasm
// build under node has no child processes (so no death tests) and no threads.

#include <gtest/gtest.h>

#include "engine/core/Threads.h"

#if GTEST_HAS_DEATH_TEST
#define SHARDFALL_HAS_DEATH_TESTS 1
#else
#define SHARDFALL_HAS_DEATH_TESTS 0
#endif

#define SKIP_WITHOUT_DEATH_TESTS()                                                                 \
    if (!SHARDFALL_HAS_DEATH_TESTS) GTEST_SKIP() << "this build cannot start child processes"

#define SKIP_WITHOUT_THREADS()                                                                     \
    if (!engine::kHasThreads) GTEST_SKIP() << "this build runs the engine's work on the main thread"

// The wasm build's files go through Emscripten's layer over node's: no FIFOs,
// devices or /proc, no locks, no descriptor limit, no process killed mid-write.
#ifdef __EMSCRIPTEN__
#define SHARDFALL_HAS_POSIX_FILES 0
#else
#define SHARDFALL_HAS_POSIX_FILES 1
#endif

#define SKIP_WITHOUT_POSIX_FILES()                                                                 \
    if (!SHARDFALL_HAS_POSIX_FILES) GTEST_SKIP() << "this build's file system has no FIFOs, devices, locks or limits"

// Facts of the wasm32 target itself: 8-byte malloc alignment, libc++'s
// microsecond system clock.
#ifdef __EMSCRIPTEN__
#define SKIP_ON_WASM32(reason) GTEST_SKIP() << reason
#else
#define SKIP_ON_WASM32(reason) static_cast<void>(0)
#endif
