// Boost.Math's quartic_roots<double> built for the processor at hand (-O3 -march=native), for
// percall's table of the double functions: the first of its roots, so that the call is not left
// out.
#include <array>
#include <boost/math/tools/quartic_roots.hpp>

double boost_nativ(const double k[5])
{
    std::array<double, 4> w =
        boost::math::tools::quartic_roots<double>(k[0], k[1], k[2], k[3], k[4]);
    return w[0];
}
