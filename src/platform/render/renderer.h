#pragma once
// The GLES 3 forward renderer. It needs a current GL context (see app/window.h).
//
//   jr::Renderer renderer;
//   if (Result<void> r = renderer.init(assets_dir); !r) fail(r.error());
//   each frame: renderer.render(scene, window.width(), window.height());  then window.present()
//
// A frame: clear to the main camera's background; the active, enabled MeshRenderers lit by the
// first active Light (or a soft default sun) with ambient sky light and fog into the background
// towards the far plane; transparent materials back to front; TextMeshes and LineRenderers; then the
// Canvases on top. Objects under a Canvas belong to the UI and are drawn only as UI.
#include "platform/scene/result.h"
#include <memory>
#include <string>

namespace jr {

class Scene;

class Renderer {
  public:
    /// What the last frame drew.
    struct Stats {
        int meshes = 0;
        int texts = 0;
        int lines = 0;
        int canvases = 0;
        int draw_calls = 0;
        int triangles = 0; // of the meshes
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders and meshes, bakes the font from `<assets_dir>/fonts/DejaVuSans.ttf`; textures
    /// are read from `<assets_dir>/textures` when first drawn. An error naming what failed otherwise.
    Result<void> init(const std::string& assets_dir);
    /// Draws `scene` into the current framebuffer of `width_px` × `height_px` pixels.
    void render(Scene& scene, int width_px, int height_px);
    /// Reads the framebuffer back (call after render(), before the window presents) and writes it as a
    /// PNG file. An error naming what failed otherwise.
    Result<void> write_png(const std::string& path, int width_px, int height_px);

    /// Waits until the GPU has finished everything drawn so far (for timing).
    void finish();

    const Stats& stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace jr
