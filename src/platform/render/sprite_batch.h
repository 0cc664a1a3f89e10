#pragma once
// Batches flat quads (UI rectangles, images, distance-field text, line ribbons) into few draw calls
// (engine-internal). Positions go through the matrix given to begin(); the caller sets blending and depth.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/gl_program.h"
#include "platform/scene/math.h"
#include "platform/scene/result.h"

namespace jr {

class SpriteBatch {
  public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Builds the program and buffers; `white` is the texture for untextured quads.
    Result<void> init(unsigned white);

    /// Starts drawing with `matrix` (flushing what came before).
    void begin(const Mat4& matrix);
    /// Draws everything queued.
    void flush();

    /// A rectangle with rounded corners; `softness` blurs its edge over that distance (soft shadows).
    void rect(Vec2 min, Vec2 max, Color color, float radius, float softness = 0);
    /// A textured rectangle; `uv_min` maps to its bottom-left corner, `uv_max` to its top-right.
    void image(unsigned texture, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color color);
    /// Text laid out by `font` about `origin` (see FontAtlas::layout); `edge` is the field value where
    /// the letters end (lower: bolder, for outlines), `softness` extra blur.
    void text(const FontAtlas& font, unsigned atlas, std::string_view text, Vec2 origin, float size,
              TextAlign align, Color color, float edge, float softness = 0);
    /// A flat quad through four corners in order, in one colour.
    void quad(const Vec3 (&corners)[4], Color color);

    /// Draw calls issued since the counter was last reset.
    int draw_calls() const { return draw_calls_; }
    void reset_draw_calls() { draw_calls_ = 0; }

  private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
        glm::vec4 params;
        Vec3 local; // offset from a rectangle's centre, and the mode
    };
    void use_texture(unsigned texture);
    Vertex* reserve_quad();

    static constexpr std::size_t kMaxQuads = 4096;
    GlProgram program_;
    int u_matrix_ = -1, u_texture_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, texture_ = 0;
    std::vector<Vertex> vertices_;
    int draw_calls_ = 0;
};

} // namespace jr
