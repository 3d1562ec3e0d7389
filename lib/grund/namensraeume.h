// The library's namespaces, one per layer inside quartic, each seeing the names of the layers
// below it, as a file of a layer sees their headers.
#pragma once

namespace quartic::grund {
}
namespace quartic::geschlossen {
using namespace grund;
}
namespace quartic::schritt {
using namespace geschlossen;
}
namespace quartic::pellet {
using namespace schritt;
}
namespace quartic::iteration {
using namespace pellet;
}
namespace quartic::einschluss {
using namespace iteration;
}
namespace quartic::eingang {
using namespace einschluss;
}
