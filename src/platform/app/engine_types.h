#pragma once
// What every game built on the engine starts from: the engine's component types in the registry and
// the operations that any scene's buttons may name ("Scene.show", "Scene.hide", "Scene.quit", which
// act on the current scene when called). Session::open registers them; tools that load content
// without a session (tests, fuzzers) do it themselves:
//
//   jr::register_engine_types(jr::TypeRegistry::instance());
namespace jr {

class TypeRegistry;

/// Physics, render, UI and animation types, and the scene operations.
void register_engine_types(TypeRegistry& types);

} // namespace jr
