#pragma once
// What every game built on the engine starts from: the engine's component types in the registry and
// the operations that any scene's buttons may name ("Scene.show", "Scene.hide", "Scene.quit", which
// act on the current scene when called). Session::open does both; tools that load content without
// a session (tests, fuzzers) call them themselves.
//
//   jr::register_engine_types(jr::TypeRegistry::instance());
//   jr::bind_engine_operations();
namespace jr {

class TypeRegistry;

/// Physics, render, UI and animation types.
void register_engine_types(TypeRegistry& types);
/// Binds the scene operations in the operation table.
void bind_engine_operations();

} // namespace jr
