#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/gl_program.h"
#include "platform/render/image_file.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shaders.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_painter.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace jr {
namespace {
const Color kNoCameraBackground{0.55f, 0.80f, 0.98f, 1};
const Vec3 kDefaultSunDirection = glm::normalize(Vec3(-0.35f, -0.8f, 0.5f));

// The renderer is borrowed from the scene. These pointers stay in the lists after render()
// returns, but the next frame clears the lists before reading them.
struct MeshItem {
    const MeshRenderer* renderer;
    Mat4 world;
    float distance; // from the eye, for the draw order
};

// The six planes of the view volume, pointing inwards, to skip what the camera cannot see.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const Mat4& clip) {
        const glm::vec4 row[4] = {glm::row(clip, 0), glm::row(clip, 1), glm::row(clip, 2), glm::row(clip, 3)};
        for (int i = 0; i < 3; ++i) {
            // A point is inside the volume when -w ≤ x ≤ w in clip space, and likewise for y and
            // z. Each half of that is a plane made from two rows of the matrix: w + x ≥ 0 and w -
            // x ≥ 0.
            planes[static_cast<std::size_t>(2 * i)] = row[3] + row[i];
            planes[static_cast<std::size_t>(2 * i + 1)] = row[3] - row[i];
        }
        // With a normal of length 1, the plane equation gives a distance in world units, which
        // sees() can compare with a radius.
        for (glm::vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // A sphere is rejected once it lies wholly behind one plane: with radius 0.5, a distance of
    // -0.6 is out and -0.4 is still in. A sphere near a corner of the volume may pass without
    // being visible, which costs a draw but loses nothing from the picture.
    bool sees(Vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// What shrinks away near the eye is gone at this fraction of its material's distance.
constexpr float kNearFadeGone = 0.6f;

// Radius round the origin that holds each built-in mesh (see primitive.h).
constexpr std::array<float, kPrimitiveCount> kMeshRadius{0.87f, 0.5f, 1.0f, 1.12f, 0.71f, 0.71f, 0.71f, 0.5f};

struct TextItem {
    const TextMesh* text;
    Mat4 world;
};

// init() fills this by position, so the order of the fields must match its list of uniform()
// calls.
struct MeshUniforms {
    int view_projection, texture;
    int light_direction, light_color, sky, ground, eye, fog_color, fog_range;
};

// What the mesh shader reads per drawn object (its attributes from location 4 on).
struct Instance {
    // Uploaded as raw bytes. A change to these fields needs the same change in submit()'s
    // attribute pointers and in the mesh shader's inputs.
    Mat4 model;
    glm::mat3 normal_matrix;
    Color color;
    // Tiling in xy, offset in zw.
    glm::vec4 uv_transform;
    // The swelling, then 1 for a lit material or 0 for an unlit one.
    glm::vec2 swelling_lit;
};

// Objects drawn in one call share all of this.
struct DrawKey {
    // Compared by address, so the full and the coarse version of a mesh never share a call.
    const GlMesh* mesh;
    unsigned texture;
    bool cull;
    bool operator==(const DrawKey&) const = default;
};

// Sorting moves these small records and leaves the much larger instances in place.
struct Draw {
    DrawKey key;
    std::uint32_t instance; // index into the frame's instances, in the order the items came
};
} // namespace

struct Renderer::Impl {
    TextureCache textures;
    FontAtlas font;
    unsigned font_texture = 0;
    GlProgram mesh_program;
    MeshUniforms u{};
    std::array<GlMesh, kPrimitiveCount> meshes;
    std::array<GlMesh, kPrimitiveCount> coarse_meshes; // for what is small on screen
    SpriteBatch sprites;
    // Stands in for the material of a renderer that has none.
    Material white{"white"};

    // Per-frame lists, kept between frames so that steady frames allocate nothing.
    std::vector<MeshItem> opaque, transparent;
    // `instances` follows the order of the items; `batched` is the same data copied into drawing
    // order for upload.
    std::vector<Instance> instances, batched;
    std::vector<Draw> draws;
    unsigned instance_buffer = 0;
    std::vector<TextItem> texts;
    std::vector<const LineRenderer*> lines;
    std::vector<const Canvas*> canvases;
    const Light* light = nullptr;
    Stats stats;

    ~Impl() {
        // The names are still 0 if init() failed before creating them. Deleting them needs the GL
        // context to be current still.
        if (font_texture) glDeleteTextures(1, &font_texture);
        if (instance_buffer) glDeleteBuffers(1, &instance_buffer);
    }

    void collect(const SceneObject& o, const Mat4& parent_world);
    /// Draws what the frustum holds; returns how many were drawn. `pixels_per_unit`: on-screen size
    /// of one unit at distance 1, to choose the mesh detail. `any_order`: the items may be drawn
    /// in any order (opaque ones), so alike ones are drawn together.
    /// `calls` grows by the draw calls made.
    int draw_meshes(const std::vector<MeshItem>& items, const Frustum& frustum, float pixels_per_unit,
                    bool any_order, int& calls);
    /// Draws the instances of `sorted` in the order given, a call per run of equal keys; returns
    /// how many calls that took.
    int submit(const std::vector<Draw>& sorted);
    void draw_texts(const Mat4& view_projection);
    void draw_lines(const Mat4& view_projection, Vec3 eye);
    void draw_ui(int width, int height);
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the type is complete
// only in this file.
Renderer::~Renderer() = default;

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}

void Renderer::finish() {
    glFinish();
}

Result<void> Renderer::init(const std::string& assets_dir) {
    Impl& m = *impl_;
    if (!glGetString(GL_VERSION)) {
        return Error{"no current GL context (open a window first)"};
    }
    if (Result<void> r = m.font.load(assets_dir + "/" + FontAtlas::kFile); !r) return r;
    if (Result<void> r = m.mesh_program.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment); !r)
        return r;
    m.textures.init(assets_dir + "/textures");
    if (Result<void> r = m.sprites.init(m.textures.white()); !r) return r;

    const GlProgram& p = m.mesh_program;
    m.u = {p.uniform("u_view_projection"),
           p.uniform("u_texture"),
           p.uniform("u_light_direction"),
           p.uniform("u_light_color"),
           p.uniform("u_sky"),
           p.uniform("u_ground"),
           p.uniform("u_eye"),
           p.uniform("u_fog_color"),
           p.uniform("u_fog_range")};
    glGenBuffers(1, &m.instance_buffer);

    for (int i = 0; i < kPrimitiveCount; ++i) {
        const auto prim = static_cast<Primitive>(i);
        const bool flat = prim == Primitive::Quad || prim == Primitive::Plane;
        m.meshes[static_cast<std::size_t>(i)].upload(build_primitive(prim), flat);
        m.coarse_meshes[static_cast<std::size_t>(i)].upload(build_primitive(prim, MeshDetail::Low), flat);
    }

    glGenTextures(1, &m.font_texture);
    glBindTexture(GL_TEXTURE_2D, m.font_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m.font.width(), m.font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 m.font.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    m.opaque.reserve(1024);
    m.transparent.reserve(256);
    m.texts.reserve(64);
    m.lines.reserve(16);
    m.canvases.reserve(8);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        return Error{"GL error " + std::to_string(e) + " while setting up the renderer"};
    }
    return {};
}

void Renderer::Impl::collect(const SceneObject& o, const Mat4& parent_world) {
    // Leaves out the children too, since the walk stops here.
    if (!o.active_self()) return;
    if (const Canvas* c = o.get<Canvas>()) {
        // A canvas ends the walk: its object's other components and its children are not
        // collected, as draw_ui() goes through the canvas separately.
        canvases.push_back(c);
        return;
    }
    // Built up from the parent's matrix on the way down, so no object has to climb its chain of
    // parents again.
    const Mat4 world = parent_world * o.transform().local_matrix();
    for (const auto& comp : o.components()) {
        const Component* c = comp.get();
        // The cast also matches classes derived from MeshRenderer, whose own swelling() then
        // applies when drawing.
        if (const auto* r = dynamic_cast<const MeshRenderer*>(c)) {
            if (!r->enabled()) continue;
            const Material* mat = r->material.get();
            // A renderer without a material counts as opaque. The distance stays 0 here, because
            // render() fills it in once the eye is known.
            auto& list = mat && mat->transparent ? transparent : opaque;
            list.push_back({r, world, 0});
        } else if (const auto* t = dynamic_cast<const TextMesh*>(c)) {
            if (!t->text().empty()) texts.push_back({t, world});
        } else if (const auto* l = dynamic_cast<const LineRenderer*>(c)) {
            // No matrix is kept, as the points are already in world axes.
            if (l->enabled() && l->points.size() >= 2) lines.push_back(l);
        } else if (const auto* li = dynamic_cast<const Light*>(c)) {
            // The first light in depth-first order wins; later ones are ignored.
            if (!light) light = li;
        }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) collect(*o.child(i), world);
}

void Renderer::render(Scene& scene, int width_px, int height_px) {
    Impl& m = *impl_;
    m.opaque.clear();
    m.transparent.clear();
    m.texts.clear();
    m.lines.clear();
    m.canvases.clear();
    m.light = nullptr;
    m.sprites.reset_draw_calls();
    for (std::size_t i = 0; i < scene.root_count(); ++i) {
        const SceneObject* root = scene.root(i);
        if (root->active_in_hierarchy()) m.collect(*root, Mat4(1));
    }

    // Keeps a window of zero size from reaching the viewport and the camera.
    width_px = std::max(1, width_px);
    height_px = std::max(1, height_px);
    glViewport(0, 0, width_px, height_px);
    Camera* cam = Camera::main(scene);
    const Color bg = cam ? cam->background : kNoCameraBackground;
    glClearColor(bg.x, bg.y, bg.z, 1);
    // Clearing obeys the depth mask, so with writing switched off the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    int mesh_draws = 0;
    m.stats.triangles = 0;
    int mesh_calls = 0;
    if (cam) {
        // The camera must know this frame's size before its projection matrix is read.
        cam->set_viewport(width_px, height_px);
        const Mat4 view_projection = cam->projection_matrix() * cam->view_matrix();
        const Vec3 eye = cam->transform().position();

        const Light* light = m.light;
        const Vec3 sun_direction = light ? light->direction() : kDefaultSunDirection;
        const Color sun = light ? light->color * light->intensity : kDefaultSunColor * kDefaultSunIntensity;
        const Vec3 sky = Vec3(light ? light->ambient : kDefaultAmbient);
        // Light for surfaces facing down: the default ambient (0.42, 0.46, 0.54) becomes about
        // (0.26, 0.28, 0.31).
        const Vec3 ground = sky * Vec3(0.62f, 0.6f, 0.58f);
        // Fog begins 35% of the way from the near to the far plane: with planes at 1 and 101, at
        // 36.
        const float fog_start = cam->near_plane + (cam->far_plane - cam->near_plane) * 0.35f;

        m.mesh_program.use();
        glUniformMatrix4fv(m.u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
        glUniform3fv(m.u.light_direction, 1, glm::value_ptr(sun_direction));
        glUniform3f(m.u.light_color, sun.x, sun.y, sun.z);
        glUniform3fv(m.u.sky, 1, glm::value_ptr(sky));
        glUniform3fv(m.u.ground, 1, glm::value_ptr(ground));
        glUniform3fv(m.u.eye, 1, glm::value_ptr(eye));
        // The fog has the background's colour, so distant things fade into it instead of ending
        // sharply at the far plane.
        glUniform3f(m.u.fog_color, bg.x, bg.y, bg.z);
        glUniform2f(m.u.fog_range, fog_start, cam->far_plane);
        glUniform1i(m.u.texture, 0);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // NOTE: the view matrix flips z, which mirrors every triangle on screen: front faces wind clockwise.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        const Frustum frustum(view_projection);
        // NOTE: nearest first, so that the depth test rejects hidden fragments before they are shaded;
        // a software renderer spends most of a frame on fragments.
        for (MeshItem& item : m.opaque) item.distance = glm::distance(eye, Vec3(item.world[3]));
        std::sort(m.opaque.begin(), m.opaque.end(),
                  [](const MeshItem& a, const MeshItem& b) { return a.distance < b.distance; });
        // At distance 1 the view is 2 · tan(fov / 2) units high. With 720 pixels and a fov of 60°
        // that is about 1.155 units, so one unit covers about 624 pixels.
        const float pixels_per_unit =
            static_cast<float>(height_px) / (2 * std::tan(glm::radians(cam->fov) * 0.5f));
        mesh_draws = m.draw_meshes(m.opaque, frustum, pixels_per_unit, true, mesh_calls);

        for (MeshItem& item : m.transparent) item.distance = glm::distance(eye, Vec3(item.world[3]));
        // Farthest first, because blending mixes each surface with what is already drawn behind
        // it. The distance is measured to the object's origin.
        std::sort(m.transparent.begin(), m.transparent.end(),
                  [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones in front, but leave no depth of
        // their own that would block what is drawn after them.
        glDepthMask(GL_FALSE);
        mesh_draws += m.draw_meshes(m.transparent, frustum, pixels_per_unit, false, mesh_calls);

        // Texts and ribbons may be seen from either side, and submit() leaves culling in whatever
        // state its last run needed.
        glDisable(GL_CULL_FACE);
        m.draw_texts(view_projection);
        m.draw_lines(view_projection, eye);
        glDepthMask(GL_TRUE);
    }
    // Outside the camera's block, so the interface appears even in a scene without a camera.
    m.draw_ui(width_px, height_px);

    // Meshes are counted after culling; texts, lines and canvases as collected.
    m.stats.meshes = mesh_draws;
    m.stats.texts = static_cast<int>(m.texts.size());
    m.stats.lines = static_cast<int>(m.lines.size());
    m.stats.canvases = static_cast<int>(m.canvases.size());
    m.stats.draw_calls = mesh_calls + m.sprites.draw_calls();
}

int Renderer::Impl::draw_meshes(const std::vector<MeshItem>& items, const Frustum& frustum,
                                float pixels_per_unit, bool any_order, int& calls) {
    instances.clear();
    draws.clear();
    for (const MeshItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const glm::mat3 linear(item.world);
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f) continue; // flattened to nothing
        const float reach =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        const float radius =
            (kMeshRadius[static_cast<std::size_t>(r.mesh)] + std::abs(r.swelling()) * 1.8f) * reach;
        if (!frustum.sees(Vec3(item.world[3]), radius)) continue;
        const Material* mat = r.material.get();
        if (!mat) mat = &white;
        Mat4 world = item.world;
        if (mat->near_fade > 0 && item.distance < mat->near_fade) {
            const float gone = mat->near_fade * kNearFadeGone;
            const float s = (item.distance - gone) / (mat->near_fade - gone);
            if (s <= 0) continue;
            for (int c = 0; c < 3; ++c) world[c] *= s * s * (3 - 2 * s);
        }
        // NOTE: a software renderer spends much of a frame shading vertices, and most round things
        // on the track are far away: below this radius on screen the coarse mesh looks the same.
        constexpr float kCoarseBelowPixels = 14;
        const bool small = radius * pixels_per_unit < kCoarseBelowPixels * item.distance;
        const GlMesh& mesh = (small ? coarse_meshes : meshes)[static_cast<std::size_t>(r.mesh)];
        // A mirroring scale turns the winding over; flat meshes show both sides anyway.
        const bool cull = !mesh.two_sided() && det > 0;
        draws.push_back(
            {{&mesh, textures.get(mat->texture), cull}, static_cast<std::uint32_t>(instances.size())});
        instances.push_back({world,
                             glm::transpose(glm::inverse(linear)),
                             mat->color * mat->tint_color,
                             {mat->texture_tiling, mat->texture_offset},
                             {r.swelling(), mat->unlit ? 0.0f : 1.0f}});
        stats.triangles += mesh.triangle_count();
    }
    // NOTE: a draw call costs a software renderer about as much as shading a small mesh, and a level
    // holds hundreds of boards and pick-ups that look alike. Within a kind, nearest first still holds.
    if (any_order)
        std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
            if (a.key.mesh != b.key.mesh) return a.key.mesh < b.key.mesh;
            if (a.key.texture != b.key.texture) return a.key.texture < b.key.texture;
            if (a.key.cull != b.key.cull) return a.key.cull < b.key.cull;
            return a.instance < b.instance;
        });
    calls += submit(draws);
    return static_cast<int>(draws.size());
}

int Renderer::Impl::submit(const std::vector<Draw>& sorted) {
    if (sorted.empty()) return 0;
    int calls = 0;
    batched.clear();
    // Copied in drawing order, so each run of equal keys is one unbroken stretch of the buffer.
    for (const Draw& d : sorted) batched.push_back(instances[d.instance]);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    // Replaces the whole storage, so the driver can hand out new memory while earlier draws still
    // read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batched.size() * sizeof(Instance)), batched.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Mirrors the GL state to skip needless switches, so it has to start out equal to what the
    // next line sets.
    bool culling = true;
    glEnable(GL_CULL_FACE);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // Each pass handles one run and jumps to its end: keys A, A, B make two calls, of 2 instances
    // and 1.
    for (std::size_t first = 0; first < sorted.size();) {
        const DrawKey& key = sorted[first].key;
        std::size_t end = first + 1;
        while (end < sorted.size() && sorted[end].key == key) ++end;
        if (key.cull != culling) {
            culling = key.cull;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        glBindTexture(GL_TEXTURE_2D, key.texture);
        // Bound before the pointers are set, because GL stores them in the bound vertex array.
        key.mesh->bind();
        // ES 3.0 cannot start an instanced draw at a later instance, so the pointers are shifted
        // instead: a run starting at 3 skips three instances.
        const std::size_t base = first * sizeof(Instance);
        const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        // In the order the mesh shader declares them, from kFirstInstanceAttribute on.
        GLuint loc = kFirstInstanceAttribute;
        // A matrix takes one attribute location per column: four for the model, three for the
        // normals.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(loc++, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(loc++, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normal_matrix) + c * sizeof(glm::vec3)));
        glVertexAttribPointer(loc++, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        glVertexAttribPointer(loc++, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uv_transform)));
        glVertexAttribPointer(loc, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, swelling_lit)));
        key.mesh->draw_instances(static_cast<int>(end - first));
        ++calls;
        first = end;
    }
    // Unbound so that later attribute changes do not alter the last mesh.
    glBindVertexArray(0);
    return calls;
}

void Renderer::Impl::draw_texts(const Mat4& view_projection) {
    for (const TextItem& item : texts) {
        const TextMesh& t = *item.text;
        // Each text has a matrix of its own, so it needs its own batch, flushed before the next
        // one begins.
        sprites.begin(view_projection * item.world);
        const float size = t.character_size / font.line_height();
        // The outline goes first so that the letters cover its inner part; a fully clear outline
        // is skipped.
        if (t.outline.w > 0)
            sprites.text(font, font_texture, t.text(), Vec2(0), size, t.align, t.outline,
                         font.field_at(size * 0.08f, size));
        sprites.text(font, font_texture, t.text(), Vec2(0), size, t.align, t.color, FontAtlas::kEdge);
        sprites.flush();
    }
}

void Renderer::Impl::draw_lines(const Mat4& view_projection, Vec3 eye) {
    if (lines.empty()) return;
    // The points are in world axes, so all lines share one matrix and one batch.
    sprites.begin(view_projection);
    for (const LineRenderer* l : lines) {
        const Material* mat = l->material.get();
        const Color color = l->color * (mat ? mat->color * mat->tint_color : Color(1));
        const float half = l->width * 0.5f;
        for (std::size_t i = 0; i + 1 < l->points.size(); ++i) {
            const Vec3 a = l->points[i], b = l->points[i + 1];
            const Vec3 along = b - a;
            // At right angles to both the segment and the view towards its middle, which turns the
            // ribbon's flat side to the eye.
            Vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
            const float len = glm::length(side);
            // The length vanishes when two points coincide or the segment points straight at the
            // eye; dividing by it would give invalid corners.
            if (len < 1e-9f) continue;
            // Scales the vector to half the width: a ribbon 0.1 wide reaches 0.05 to each side.
            side *= half / len;
            const Vec3 corners[4] = {a - side, b - side, b + side, a + side};
            sprites.quad(corners, color);
        }
    }
    sprites.flush();
}

void Renderer::Impl::draw_ui(int width, int height) {
    if (canvases.empty()) return;
    // Stable by sort order: insertion sort keeps scene order among equals and allocates nothing.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->sort_order > canvases[j]->sort_order; --j)
            std::swap(canvases[j - 1], canvases[j]);
    // Sets all the state it needs, because the camera's passes may not have run.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    // One unit is one pixel, with the origin at the bottom left and y pointing up.
    sprites.begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y));
    UIPainter painter(sprites, textures, font, font_texture);
    // With depth testing off, later canvases cover earlier ones, so the highest sort order ends up
    // on top.
    for (const Canvas* c : canvases) walk_ui(*c, screen, painter);
    sprites.flush();
}

Result<void> Renderer::write_png(const std::string& path, int width_px, int height_px) {
    if (width_px <= 0 || height_px <= 0) {
        return Error{"cannot write the image " + path + ": empty size"};
    }
    const auto w = static_cast<std::size_t>(width_px), h = static_cast<std::size_t>(height_px);
    std::vector<std::uint8_t> rgba(w * h * 4), rgb(w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_px, height_px, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        return Error{"cannot read the framebuffer back (GL error " + std::to_string(e) + ")"};
    }
    // GL's rows start at the bottom; the file's at the top.
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            for (std::size_t c = 0; c < 3; ++c)
                rgb[((h - 1 - y) * w + x) * 3 + c] = rgba[(y * w + x) * 4 + c];
    return jr::write_png(path, width_px, height_px, 3, rgb.data());
}

} // namespace jr
