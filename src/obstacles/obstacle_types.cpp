/*
 * Passes one registry to the base box and then to each obstacle type, so a single call makes them
 * known; a new type needs its own line here.
 */
#include "obstacles/obstacle_types.h"

#include "obstacles/box_.h"
#include "obstacles/box_Boom.h"
#include "obstacles/box_Gate_Acc.h"
#include "obstacles/box_Grav.h"
#include "obstacles/box_Kill.h"
#include "obstacles/box_Sph.h"
#include "obstacles/box_Z.h"
#include "platform/scene/type_registry.h"

void register_obstacle_types(jr::TypeRegistry& registry) {
    box_::register_type(registry);
    box_Boom::register_type(registry);
    box_Grav::register_type(registry);
    box_Kill::register_type(registry);
    box_Sph::register_type(registry);
    box_Z::register_type(registry);
    box_Gate_Acc::register_type(registry);
}
