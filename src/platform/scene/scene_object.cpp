#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace jr {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene) {}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order of attachment, so that a body outlives
    // the colliders of its children.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::set_layer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_self_ || o->is_template_) return false;
    return true;
}

void SceneObject::touch_subtree() {
    transform_.stamp_ = Transform::next_stamp();
    transform_.list_change();
    for (auto& c : children_) c->touch_subtree();
}

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    // Must be read before the flag flips, since propagate_activation compares it with the state
    // afterwards.
    const bool was = active_in_hierarchy();
    active_self_ = active;
    propagate_activation(was);
}

// Walks the subtree after an activation change; `was_active` is whether this object was active
// in the hierarchy before the change. Calls may change the tree, so indices are re-checked.
void SceneObject::propagate_activation(bool was_active) {
    const bool now = active_in_hierarchy();
    // Under an inactive parent, flipping the flag changes nothing in the hierarchy, so no calls go
    // out.
    if (was_active == now) return;
    if (now) {
        // Activity is tested again each round because a component's call may deactivate this
        // object; the rest then get no activation call.
        for (std::size_t i = 0; i < components_.size() && active_in_hierarchy(); ++i)
            components_[i]->on_activated();
        for (std::size_t i = 0; i < children_.size(); ++i) {
            SceneObject* ch = children_[i].get();
            if (ch->active_self_) ch->propagate_activation(false);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->on_deactivated();
        for (std::size_t i = 0; i < children_.size(); ++i) {
            SceneObject* ch = children_[i].get();
            if (ch->active_self_) ch->propagate_activation(true);
        }
    }
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
    if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(*this))) return;
    const bool was = active_in_hierarchy();
    const Vec3 wp = transform_.position();
    const Quat wr = transform_.rotation();
    const Vec3 ws = transform_.lossy_scale();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = scene_.release_root(*this);
        if (!self) return; // neither a root nor a child: a template, which stays where it is
    }
    parent_ = parent;
    scene_.note_reparent();
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene_.adopt_root(std::move(self));
    if (keep_world) {
        const Vec3 ps = parent ? parent->transform().lossy_scale() : Vec3(1);
        transform_.set_position_and_rotation(wp, wr);
        transform_.scale_ =
            Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    touch_subtree();
    propagate_activation(was);
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // For "Panel/Label" this takes "Panel", then "Label"; without a slash, npos takes all that
        // remains. An empty path returns this object itself.
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                // Among siblings of equal name the first wins, with no backtracking if the rest of
                // the path fails there.
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

bool SceneObject::is_descendant_of(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move empties c; it stays valid if the vector grows, as the component lives
    // on the heap.
    Component& ref = *c;
    components_.push_back(std::move(c));
    ref.on_attached();
    if (active_in_hierarchy()) ref.on_activated();
}

} // namespace jr
