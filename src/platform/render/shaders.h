#pragma once
// GLSL ES 3.00 sources of the renderer's two programs (engine-internal).
namespace jr::shaders {

/// Lit (or unlit) meshes: soft sun, sky/ground ambient, a faint rim, fog into the background.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

/// Flat sprites: UI rectangles with rounded corners and soft shadows, textured quads, distance-field text.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

} // namespace jr::shaders
