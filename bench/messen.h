// The clock and the median of the benchmarks in C++.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <vector>

// Nanoseconds of the monotonic clock.
inline double jetzt()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

inline double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The value below which the fraction q of v lies (q from 0 to 1): 0.999 gives the slowest 0.1 %'s
// least.
inline double quantil(std::vector<double> v, double q)
{
    auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}
