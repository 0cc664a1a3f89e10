#pragma once
// Registers the behaviours of src/track/ with the field registry.
namespace jr {
class TypeRegistry;
}

void register_track_types(jr::TypeRegistry& registry);
