#pragma once
// Whether the engine runs work on threads of its own (start-up work, the save
// writer, the shader build). The web build has none: threaded wasm needs
// cross-origin isolation and was no faster. -DSHARDFALL_THREADS=OFF gives a
// native build that runs everything on the main thread the same way.

namespace engine {

#ifdef SHARDFALL_NO_THREADS
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

} // namespace engine
