#pragma once
// Something attached to a scene object: a behaviour, a physics body, a collider, a renderer...
// Engine components react to their object entering or leaving the active hierarchy.
#include "platform/scene/ref.h"

namespace jr {

class SceneObject;
class Transform;
class Scene;
class Behaviour;
class Body;
class Collider;

class Component : public Object {
  public:
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    /// This component as a behaviour, or nullptr (cheaper than a dynamic_cast on the hot paths).
    virtual Behaviour* as_behaviour() { return nullptr; }
    /// The same for the physics world's two components, looked up on each moved object.
    virtual const Body* as_body() const { return nullptr; }
    virtual const Collider* as_collider() const { return nullptr; }

  protected:
    friend class SceneObject;
    friend class Scene;
    /// The object became active in the hierarchy (also the first time).
    virtual void on_activated() {}
    /// The object left the active hierarchy (or is about to be destroyed while active).
    virtual void on_deactivated() {}
    /// Last call before the object and its components are deleted.
    virtual void on_destroying() {}
    /// Called once after the component was attached and its fields were set.
    virtual void on_attached() {}

  private:
    SceneObject* owner_ = nullptr;
};

} // namespace jr
