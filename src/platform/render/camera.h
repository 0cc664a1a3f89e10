#pragma once
// The eye the scene is drawn through. The main camera is the first active Camera with `main` set,
// in the order cameras became active; the game moves its parent, the camera rig. It looks along
// its object's +z with +y up.
//
//   if (jr::Camera* cam = jr::Camera::main(scene())) {
//       cam->background = theme_colour;
//       jr::Ray ray = cam->screen_point_to_ray(input->mouse_position());
//   }
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace jr {

class TypeRegistry;

/// A half line: `direction` has unit length.
struct Ray {
    /// Where it starts and which way it goes.
    Vec3 origin;
    Vec3 direction;
};

class Camera final : public Component {
  public:
    /// Leaves the list of active cameras.
    ~Camera() override;

    /// Clear colour, and the colour distant things fade into.
    Color background{0.55f, 0.80f, 0.98f, 1};
    /// Vertical field of view, degrees.
    float fov = 60;
    /// Distances of the near and far clipping planes.
    float near_plane = 0.3f;
    float far_plane = 400;
    /// Candidate for the main camera.
    bool is_main = true;

    /// The main camera of `scene`, or nullptr.
    static Camera* main(Scene& scene);

    /// The ray from the camera through a screen point (pixels, origin bottom-left, y up) of the last
    /// viewport; it starts on the near plane.
    Ray screen_point_to_ray(Vec2 px) const;
    /// The screen point (pixels, as screen_point_to_ray takes them) where `world` is drawn, in x and
    /// y; z is its depth along the view axis, 0 or less when it lies behind the camera.
    Vec3 world_to_screen_point(Vec3 world) const;
    /// Viewport size in pixels used by screen_point_to_ray (the renderer sets it every frame).
    void set_viewport(int width_px, int height_px);
    /// The viewport size last set, pixels.
    int viewport_width() const { return width_; }
    int viewport_height() const { return height_; }

    /// World to eye space (GL's convention: the eye looks along −z, so z is flipped here).
    Mat4 view_matrix() const;
    /// Eye space to clip space for the current viewport.
    Mat4 projection_matrix() const;

    /// Registers "Camera" for content.
    static void register_type(TypeRegistry& r);

  protected:
    void on_activated() override;
    void on_deactivated() override;

  private:
    int width_ = 540, height_ = 960;
};

} // namespace jr
