#pragma once
// A node of the scene: name, layer, active flag, ordered children, a transform and components.
// Children and components are owned; everything else refers to objects through Ref<T>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace jr {

class Scene;

class SceneObject final : public Object {
  public:
    /// Layer that every ray cast skips unless its mask asks for it.
    static constexpr int kIgnoreRaycastLayer = 2;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    /// Active itself and every parent active.
    bool active_in_hierarchy() const;
    /// Activation wakes behaviours (creation, enable calls); deactivation stops their sequences.
    void set_active(bool active);
    /// True for templates (and copies still being built): they never run.
    bool is_template() const { return is_template_; }
    /// True from the destroy() call that will remove it.
    bool destroy_pending() const { return destroy_pending_; }

    SceneObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    /// Moves this object under `parent` (nullptr: a scene root), keeping its world placement if asked.
    void set_parent(SceneObject* parent, bool keep_world = true);
    /// The descendant at a slash-separated path of names ("Panel/Label"), or nullptr.
    SceneObject* find(std::string_view path) const;
    /// Path of names from the scene root, for messages.
    std::string path() const;
    bool is_descendant_of(const SceneObject& other) const;

    /// Attaches a new component (behaviours get their creation calls when the object is active).
    template <class T, class... A> T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        if constexpr (std::is_base_of_v<Behaviour, T>) ref.template note_class<T>();
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> c);
    /// The first component of type T on this object.
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or, depth first, on its descendants.
    template <class T> T* get_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->template get_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <class T> void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->template get_all_in_children<T>(out, include_inactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    void propagate_activation(bool was_active);
    void touch_subtree();

    Scene& scene_;
    Transform transform_{*this};
    int layer_ = 0;
    bool active_self_ = true;
    bool destroy_pending_ = false;
    bool is_template_ = false; // kept as a template, or still being built: never active
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace jr
