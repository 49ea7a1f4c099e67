#pragma once
// Quantiles of measured figures, one rule for every benchmark: the q-quantile
// (0..1) of n values is the value at index floor(n * q), the largest for q = 1.

#include <algorithm>
#include <vector>

namespace benchsupport {

// Of values already sorted; 0 when there are none.
template <class T>
double QuantileOfSorted(const std::vector<T>& sorted, double q)
{
    if (sorted.empty()) return 0.0;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * q));
    return static_cast<double>(sorted[at]);
}

// Of values in any order (sorts a copy).
inline double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return QuantileOfSorted(v, q);
}

} // namespace benchsupport
