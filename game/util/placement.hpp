// Pinning one instance to another, and queries over the instances of a type.
#pragma once

#include <vector>

#include "runtime/core/instance.hpp"
#include "runtime/core/world.hpp"

namespace snow {

// self goes to other's position plus (dx, dy).
void stick_to(rt::Instance& self, const rt::Instance& other, double dx, double dy);
// The offset turns with other's image angle; self takes other's angle plus angle_offset.
void stick_to_angle(rt::Instance& self, const rt::Instance& other, double dx, double dy,
                    double angle_offset);

// Ids of every live instance of t (children included), shuffled.
std::vector<rt::instance_id> instance_list_random(rt::world& w, const rt::object_type& t);
// Ids of every live instance of t, nearest to (x, y) first; equal distances keep
// creation order.
std::vector<rt::instance_id> instance_nearest_list(rt::world& w, double x, double y,
                                                   const rt::object_type& t);
// Whether the primary pointer, in room coordinates, lies on self's bounding box
// (edges included).
bool mouse_over(const rt::Instance& self);

}  // namespace snow
