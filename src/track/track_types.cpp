#include "track/track_types.h"

#include "platform/scene/type_registry.h"
#include "track/Batut.h"
#include "track/DEST_CUBE.h"
#include "track/GEN.h"
#include "track/TRAMP.h"

void register_track_types(jr::TypeRegistry& registry) {
    GEN::register_type(registry);
    DEST_CUBE::register_type(registry);
    TRAMP::register_type(registry);
    Batut::register_type(registry);
}
