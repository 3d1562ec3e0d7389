// The entries of a cluster among the disks of an equation: equal disks stand for one cluster.
#pragma once

#include "grund/namensraeume.h"

namespace quartic::grund {

// How many of d[0..n-1] equal d[i], 0 where an equal one stands before it: each cluster is
// counted once, at its first entry.
template <typename Scheibe, typename Gleich>
int haeufigkeit(const Scheibe* d, int n, int i, Gleich gleich)
{
    for (int j = 0; j < i; ++j)
        if (gleich(d[i], d[j]))
            return 0;
    int m = 1;
    for (int j = i + 1; j < n; ++j)
        m += gleich(d[i], d[j]) ? 1 : 0;
    return m;
}

} // namespace quartic::grund
