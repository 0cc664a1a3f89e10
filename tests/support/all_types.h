#pragma once
// Test helper: every type the game's content may name, registered as the app registers them, so
// that content loads and template copies work in a test.

namespace jr::test {

/// Registers the engine's and the game's types (registering again is harmless).
void register_all_types();

} // namespace jr::test
