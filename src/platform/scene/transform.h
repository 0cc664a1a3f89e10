#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent,
// with world getters and setters. Part of every SceneObject (obj.transform()).
#include <cstdint>
#include <vector>

#include "platform/scene/math.h"

namespace jr {

class SceneObject;

class Transform {
  public:
    /// Transforms whose world placement changed since their reader last took the list.
    using ChangeList = std::vector<Transform*>;

    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 local_position() const { return pos_; }
    Quat local_rotation() const { return rot_; }
    Vec3 local_scale() const { return scale_; }
    Vec3 local_euler() const { return to_euler(rot_); }
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat q);
    void set_local_scale(Vec3 s);
    void set_local_euler(Vec3 degrees) { set_local_rotation(from_euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler() const { return to_euler(rotation()); }
    /// World scale, ignoring any shear from rotated non-uniform parents.
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler(Vec3 degrees) { set_rotation(from_euler(degrees)); }
    /// Position and rotation together (one change stamp).
    void set_position_and_rotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Mat4 local_matrix() const;
    Mat4 world_matrix() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    /// Increases whenever this transform's world placement may have changed (itself or a parent).
    std::uint64_t change_stamp() const { return stamp_; }
    /// The newest change stamp of all transforms: while it stays the same, no transform changed.
    static std::uint64_t latest_change_stamp();

    SceneObject& object() const { return owner_; }

    /// From now on each change (here or above) lists this transform once in `list`, until the
    /// list is taken; null stops it. Lists it now too, as its reader has not seen it yet.
    void set_change_list(ChangeList* list);
    ChangeList* change_list() const { return list_; }
    /// Lists it as if it had changed.
    void list_change() {
        if (list_ && !listed_) {
            listed_ = true;
            list_->push_back(this);
        }
    }
    /// Empties the list; each transform in it is listed again at its next change.
    static void take(ChangeList& list);

  private:
    friend class SceneObject;
    friend class Scene;
    void touch();
    static std::uint64_t next_stamp();

    SceneObject& owner_;
    Vec3 pos_{0, 0, 0};
    Quat rot_{1, 0, 0, 0};
    Vec3 scale_{1, 1, 1};
    std::uint64_t stamp_ = 1;
    ChangeList* list_ = nullptr;
    bool listed_ = false;
    // NOTE: world placement as last computed, each valid while the change stamp it was computed at
    // is still current; the stamp moves with every change here or above, so nothing goes stale.
    // Computed exactly as without the cache (same operations, same order), so results are the same.
    mutable Mat4 world_{1};
    mutable Mat4 world_inverse_{1};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable std::uint64_t world_at_ = 0;
    mutable std::uint64_t inverse_at_ = 0;
    mutable std::uint64_t rotation_at_ = 0;
};

} // namespace jr
