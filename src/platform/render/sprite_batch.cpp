#include "platform/render/sprite_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/shaders.h"

namespace jr {
namespace {
// These must agree with the v_mode tests in kSpriteFragment; they are floats because they travel
// in a vertex attribute.
constexpr float kTextured = 0, kRect = 1, kText = 2;
}

SpriteBatch::~SpriteBatch() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

Result<void> SpriteBatch::init(unsigned white) {
    if (Result<void> r = program_.build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment); !r)
        return r;
    u_matrix_ = program_.uniform("u_matrix");
    u_texture_ = program_.uniform("u_texture");
    white_ = texture_ = white;
    vertices_.reserve(kMaxQuads * 4);

    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto v = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(),
                       {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2), v,
                        static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)});
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    const struct {
        int size;
        std::size_t offset;
    } attributes[] = {{3, offsetof(Vertex, position)},
                      {2, offsetof(Vertex, uv)},
                      {4, offsetof(Vertex, color)},
                      {4, offsetof(Vertex, params)},
                      {3, offsetof(Vertex, local)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride, at(attributes[i].offset));
    }
    glBindVertexArray(0);
    return {};
}

void SpriteBatch::begin(const Mat4& matrix) {
    // Quads still queued belong to the old matrix and must be drawn before the uniform changes.
    flush();
    program_.use();
    glUniformMatrix4fv(u_matrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(u_texture_, 0);
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // NOTE: orphaning the buffer lets the driver hand out fresh storage instead of waiting for the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++draw_calls_;
    vertices_.clear();
}

void SpriteBatch::use_texture(unsigned texture) {
    if (texture == texture_) return;
    // Has to come before the assignment, because flush() binds texture_ for the quads already
    // queued.
    flush();
    texture_ = texture;
}

// The pointer holds only until the next reserve_quad() or flush(), so fill all four vertices at
// once. Call use_texture() first: a flush after reserving would draw the unfilled quad.
SpriteBatch::Vertex* SpriteBatch::reserve_quad() {
    if (vertices_.size() + 4 > kMaxQuads * 4) flush();
    vertices_.resize(vertices_.size() + 4);
    return &vertices_[vertices_.size() - 4];
}

// The quad is larger than the rectangle so that the fade outside its edge has pixels to land on,
// while the shader still gets the true half size. From (0, 0) to (100, 40) with radius 30 and
// softness 14, the half size is (50, 20), the radius is cut to 20 and the quad spans (-15, -15) to
// (115, 55).
void SpriteBatch::rect(Vec2 min, Vec2 max, Color color, float radius, float softness) {
    // Leaving before use_texture() keeps an invisible rectangle from splitting the batch.
    if (color.w <= 0) return;
    use_texture(white_);
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = glm::max((max - min) * 0.5f, Vec2(0));
    radius = std::min(radius, std::min(half.x, half.y));
    const Vec2 grow(softness + 1);
    const Vec2 corners[4] = {
        min - grow, {max.x + grow.x, min.y - grow.y}, max + grow, {min.x - grow.x, max.y + grow.y}};
    Vertex* v = reserve_quad();
    for (int i = 0; i < 4; ++i)
        v[i] = {Vec3(corners[i], 0), Vec2(0), color, glm::vec4(half, radius, softness),
                Vec3(corners[i] - centre, kRect)};
}

void SpriteBatch::image(unsigned texture, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Color color) {
    if (color.w <= 0) return;
    use_texture(texture);
    Vertex* v = reserve_quad();
    const glm::vec4 none(0);
    v[0] = {Vec3(min, 0), uv_min, color, none, Vec3(0, 0, kTextured)};
    v[1] = {Vec3(max.x, min.y, 0), Vec2(uv_max.x, uv_min.y), color, none, Vec3(0, 0, kTextured)};
    v[2] = {Vec3(max, 0), uv_max, color, none, Vec3(0, 0, kTextured)};
    v[3] = {Vec3(min.x, max.y, 0), Vec2(uv_min.x, uv_max.y), color, none, Vec3(0, 0, kTextured)};
}

void SpriteBatch::text(const FontAtlas& font, unsigned atlas, std::string_view text, Vec2 origin, float size,
                       TextAlign align, Color color, float edge, float softness) {
    if (color.w <= 0 || text.empty()) return;
    use_texture(atlas);
    const glm::vec4 params(edge, softness, 0, 0);
    // A long text may flush partway through; the atlas stays selected, so the remaining letters
    // simply go into the next draw call.
    font.layout(text, size, align, [&](const FontAtlas::Quad& q) {
        const Vec2 lo = origin + q.min, hi = origin + q.max;
        const Vec2 tl = q.uv_top_left, br = q.uv_bottom_right;
        Vertex* v = reserve_quad();
        v[0] = {Vec3(lo, 0), Vec2(tl.x, br.y), color, params, Vec3(0, 0, kText)};
        v[1] = {Vec3(hi.x, lo.y, 0), br, color, params, Vec3(0, 0, kText)};
        v[2] = {Vec3(hi, 0), Vec2(br.x, tl.y), color, params, Vec3(0, 0, kText)};
        v[3] = {Vec3(lo.x, hi.y, 0), tl, color, params, Vec3(0, 0, kText)};
    });
}

void SpriteBatch::quad(const Vec3 (&corners)[4], Color color) {
    if (color.w <= 0) return;
    use_texture(white_);
    Vertex* v = reserve_quad();
    // Every corner samples the middle of the white texture, which leaves the vertex colour
    // unchanged.
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], Vec2(0.5f), color, glm::vec4(0), Vec3(0, 0, kTextured)};
}

} // namespace jr
