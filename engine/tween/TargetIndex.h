#pragma once
// TargetIndex: open-addressed map from a tween target to the first pool slot
// of that target's tween list. It only allocates when it grows past its
// largest size so far, so steady play costs no heap traffic.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::tween {

class TargetIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Head slot of the key's list, or kNone.
    std::uint32_t Find(const void* key) const;
    // Inserts or overwrites; key must not be null.
    void Set(const void* key, std::uint32_t head);
    void Erase(const void* key);
    void Clear();
    std::size_t size() const { return m_count; }

private:
    struct Bucket {
        const void* key = nullptr;
        std::uint32_t head = kNone;
    };

    std::size_t Home(const void* key) const;
    std::size_t Locate(const void* key) const; // bucket of key, or the empty one it would take
    void Grow();

    std::vector<Bucket> m_buckets;
    std::size_t m_count = 0;
};

} // namespace engine::tween
