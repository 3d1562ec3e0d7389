// The clock and the median of the benchmarks in C++.
#pragma once

#include <algorithm>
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
