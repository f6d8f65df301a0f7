/*
 * Gathers the drawings of all sprite families into one map.
 */
#include "catalogue.hpp"

namespace art {

catalogue all_art() {
    catalogue c;
    add_rider(c);
    add_shop_figure(c);
    add_slope(c);
    add_ui(c);
    add_shop(c);
    add_wheel(c);
    return c;
}

}  // namespace art
