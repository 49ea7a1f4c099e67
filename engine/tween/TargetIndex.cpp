/*
 * Hashes target addresses into a table whose size is a power of two and which stays at most half
 * full, probing forward from each key's home bucket. The size lets a mask wrap the index, and the
 * spare buckets guarantee that Locate meets an empty one and stops.
 */
#include "engine/tween/TargetIndex.h"

#include <utility>

namespace engine::tween {

std::size_t TargetIndex::Home(const void* key) const
{
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & (m_buckets.size() - 1);
}

std::size_t TargetIndex::Locate(const void* key) const
{
    const std::size_t mask = m_buckets.size() - 1;
    std::size_t i = Home(key);
    while (m_buckets[i].key != nullptr && m_buckets[i].key != key) i = (i + 1) & mask;
    return i;
}

std::uint32_t TargetIndex::Find(const void* key) const
{
    // The count check also covers the table before its first growth, when there is no bucket to
    // probe.
    if (m_count == 0 || key == nullptr) return kNone;
    const Bucket& b = m_buckets[Locate(key)];
    return b.key == key ? b.head : kNone;
}

void TargetIndex::Set(const void* key, std::uint32_t head)
{
    // With 64 buckets the 33rd key gives 66 > 64, so the table doubles first.
    if ((m_count + 1) * 2 > m_buckets.size()) Grow();
    Bucket& b = m_buckets[Locate(key)];
    if (b.key == nullptr) {
        b.key = key;
        ++m_count;
    }
    b.head = head;
}

void TargetIndex::Erase(const void* key)
{
    if (m_count == 0 || key == nullptr) return;
    const std::size_t mask = m_buckets.size() - 1;
    std::size_t hole = Locate(key);
    if (m_buckets[hole].key != key) return;
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    for (std::size_t j = (hole + 1) & mask; m_buckets[j].key != nullptr; j = (j + 1) & mask) {
        const std::size_t home = Home(m_buckets[j].key);
        // An entry stays if its home lies cyclically after the hole: with the hole at 5 and j = 7,
        // home 6 stays but home 5 moves back.
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!stays) {
            m_buckets[hole] = m_buckets[j];
            hole = j;
        }
    }
    m_buckets[hole] = Bucket{};
    --m_count;
}

void TargetIndex::Clear()
{
    for (Bucket& b : m_buckets) b = Bucket{};
    m_count = 0;
}

void TargetIndex::Grow()
{
    std::vector<Bucket> old = std::exchange(m_buckets, std::vector<Bucket>(m_buckets.empty() ? 64 : m_buckets.size() * 2));
    m_count = 0;
    for (const Bucket& b : old)
        if (b.key != nullptr) {
            m_buckets[Locate(b.key)] = b;
            ++m_count;
        }
}

} // namespace engine::tween
