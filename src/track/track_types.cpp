#include "track/track_types.h"

#include "platform/scene/type_registry.h"

void register_track_types(jr::TypeRegistry&) {}
