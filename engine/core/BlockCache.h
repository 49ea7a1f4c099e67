#pragma once
// Small heap blocks kept for reuse, per thread: what is created and dropped
// many times a second (routine frames, physics shapes and bodies of knocked-off
// fragments) takes a block freed earlier instead of asking the allocator.
// Blocks are 16-byte aligned; each thread keeps a bounded number per size
// class and frees the rest. Blocks may be given back on any thread.

#include <cstddef>

namespace engine::blocks {

// Never null (throws std::bad_alloc like operator new).
void* Take(std::size_t size);
void Give(void* block) noexcept;
// Blocks waiting in the calling thread's cache (tests).
std::size_t CachedCount();

} // namespace engine::blocks
