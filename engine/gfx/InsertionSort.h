#pragma once
// A stable sort that never allocates (std::stable_sort takes a temporary
// buffer): for the few views and batches sorted every frame, which are
// nearly always in order already.

#include <iterator>
#include <utility>

namespace engine::gfx {

template <class It, class Less>
void InsertionSort(It first, It last, Less less)
{
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

} // namespace engine::gfx
