// Parametrised test cases print as their name, not as a dump of their bytes.
#pragma once

#include <ostream>

// The anonymous namespace of the including test file, where its case structs live, so that
// GoogleTest finds this by argument-dependent lookup.
namespace {

template <typename Fall>
auto operator<<(std::ostream& aus, const Fall& fall) -> decltype(fall.name, aus)
{
    return aus << fall.name;
}

} // namespace
