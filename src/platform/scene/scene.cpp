#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/assert.h"
#include "platform/scene/log.h"
#include "platform/scene/type_registry.h"

namespace jr {
namespace {
Scene* g_current = nullptr;

void collect_behaviours(SceneObject& o, std::vector<Behaviour*>& out) {
    for (auto& c : o.components())
        if (Behaviour* b = c->as_behaviour()) out.push_back(b);
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_behaviours(*o.child(i), out);
}

// Closes the holes (nullptr) of a behaviour list in order once they pile up, writing each
// behaviour's new place into its `index` member.
void compact(std::vector<Behaviour*>& list, std::size_t& holes, std::size_t Behaviour::*index) {
    if (holes <= 64 || holes * 2 <= list.size()) return;
    std::size_t w = 0;
    for (Behaviour* b : list)
        if (b) {
            b->*index = w;
            list[w++] = b;
        }
    list.resize(w);
    holes = 0;
}
} // namespace

Scene::Scene() : copy_map_(std::make_unique<CloneMap>()), previous_current_(g_current) {
    g_current = this;
}

Scene::~Scene() {
    clear();
    templates_.clear();
    for (auto h : sequences_) h.destroy();
    sequences_.clear();
    if (g_current == this) g_current = previous_current_;
}

Scene* Scene::current() {
    return g_current;
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    obj->is_template_ = true; // not live until placed
    adopt_root(std::move(obj));
    ref.is_template_ = false;
    if (parent) ref.set_parent(parent, false);
    return ref;
}

std::unique_ptr<SceneObject> Scene::copy_tree(const SceneObject& src, CloneMap& map,
                                              std::vector<Copied>& comps) {
    auto dst = std::make_unique<SceneObject>(*this, src.name);
    map.add(&src, dst.get());
    dst->layer_ = src.layer_;
    dst->active_self_ = src.active_self_;
    dst->transform_.pos_ = src.transform_.pos_;
    dst->transform_.rot_ = src.transform_.rot_;
    dst->transform_.scale_ = src.transform_.scale_;
    dst->components_.reserve(src.components_.size());
    for (auto& c : src.components()) {
        const ComponentType* type = TypeRegistry::instance().type_of(*c);
        if (!type) continue; // unregistered components (tests' helpers) are not copied
        std::unique_ptr<Component> copy = type->create();
        copy->owner_ = dst.get();
        map.add(c.get(), copy.get());
        comps.push_back({c.get(), copy.get(), type});
        dst->components_.push_back(std::move(copy));
    }
    dst->children_.reserve(src.children_.size());
    for (auto& ch : src.children_) {
        auto child = copy_tree(*ch, map, comps);
        child->parent_ = dst.get();
        dst->children_.push_back(std::move(child));
    }
    return dst;
}

SceneObject& Scene::copy_of(const SceneObject& original, SceneObject* parent, const Placement* placement) {
    // The map and the list are kept between copies; a copy made while one is being filled (an
    // engine component copying from its attach call) gets its own.
    CloneMap own_map;
    std::vector<Copied> own_comps;
    const bool reuse = !copying_;
    CloneMap& map = reuse ? *copy_map_ : own_map;
    std::vector<Copied>& comps = reuse ? copy_comps_ : own_comps;
    copying_ = true;
    map.clear();
    comps.clear();
    std::unique_ptr<SceneObject> copy = copy_tree(original, map, comps);
    copy->is_template_ = true; // dormant while fields are copied
    for (const Copied& c : comps)
        for (const Field& f : c.type->fields()) f.copy(*c.to, *c.from, map);
    for (const Copied& c : comps) c.to->on_attached();
    if (reuse) copying_ = false;
    SceneObject& ref = *copy;
    adopt_root(std::move(copy));
    if (parent) ref.set_parent(parent, false);
    if (placement) ref.transform().set_position_and_rotation(placement->position, placement->rotation);
    ref.is_template_ = false;
    ref.propagate_activation(false);
    return ref;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    return copy_of(original, parent, nullptr);
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    const Placement placement{position, rotation};
    return copy_of(original, parent, &placement);
}

void Scene::destroy(SceneObject& obj, float delay) {
    if (delay <= 0) obj.destroy_pending_ = true;
    pending_destroy_.push_back({&obj, time_.time() + std::max(0.0f, delay)});
}

SceneObject& Scene::add_template(std::unique_ptr<SceneObject> obj) {
    // Anything that woke while the object was built by hand goes back to sleep.
    const bool was = obj->active_in_hierarchy();
    obj->is_template_ = true;
    obj->propagate_activation(was);
    SceneObject& ref = *obj;
    templates_.push_back(std::move(obj));
    return ref;
}

SceneObject* Scene::find_template(std::string_view name) const {
    for (auto& t : templates_)
        if (t->name == name) return t.get();
    return nullptr;
}

SceneObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name == head)
            return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    return nullptr;
}

void Scene::adopt_root(std::unique_ptr<SceneObject> obj) {
    JR_ASSERT(&obj->scene() == this, "a root adopted from another scene");
    obj->parent_ = nullptr;
    roots_.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> Scene::release_root(SceneObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &obj; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> r = std::move(*it);
    roots_.erase(it);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Behaviours

void Scene::register_behaviour(Behaviour& b) {
    JR_ASSERT(&b.scene() == this, "a behaviour registered with another scene");
    ++tree_changes_;
    b.scene_index_ = behaviours_.size();
    behaviours_.push_back(&b);
    if (b.steady_calls_) {
        b.steady_index_ = steady_.size();
        steady_.push_back(&b);
    }
    unstarted_.push_back(&b);
}

void Scene::unregister_behaviour(Behaviour& b) {
    if (b.scene_index_ < behaviours_.size() && behaviours_[b.scene_index_] == &b) {
        behaviours_[b.scene_index_] = nullptr;
        ++behaviour_holes_;
    }
    if (b.steady_index_ < steady_.size() && steady_[b.steady_index_] == &b) {
        steady_[b.steady_index_] = nullptr;
        ++steady_holes_;
    }
    if (!b.started_) std::replace(unstarted_.begin(), unstarted_.end(), &b, static_cast<Behaviour*>(nullptr));
}

std::size_t Scene::behaviour_count() const {
    return behaviours_.size() - behaviour_holes_;
}

void Scene::add_step_hook(StepHook* hook) {
    step_hooks_.push_back(hook);
    std::stable_sort(step_hooks_.begin(), step_hooks_.end(),
                     [](StepHook* a, StepHook* b) { return a->order() < b->order(); });
}

void Scene::remove_step_hook(StepHook* hook) {
    step_hooks_.erase(std::remove(step_hooks_.begin(), step_hooks_.end(), hook), step_hooks_.end());
}

void Scene::run_pending_starts() {
    // In creation order; behaviours created by these calls are appended and start in the same pass.
    // A behaviour that is disabled or inactive keeps waiting for its start call.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (!b) continue;
        if (!b->is_active_and_enabled()) {
            unstarted_[kept++] = b;
            continue;
        }
        unstarted_[i] = nullptr; // gone from the list before its call, which may destroy it
        b->started_ = true;
        b->on_start();
    }
    unstarted_.resize(kept);
}

// ---------------------------------------------------------------------------------------------
// Sequences

void Scene::start_sequence(Behaviour& owner, Seq seq) {
    Seq::Handle h = seq.release();
    if (!h) return;
    if (!owner.object().active_in_hierarchy() || owner.object().destroy_pending()) {
        h.destroy();
        return;
    }
    h.promise().owner = &owner;
    owner.ran_sequence_ = true;
    sequences_.push_back(h);
    resume(h);
}

bool Scene::start_child_sequence(Behaviour& owner, Seq::Handle child, Seq::Handle parent) {
    child.promise().owner = &owner;
    owner.ran_sequence_ = true;
    sequences_.push_back(child);
    resume(child);
    if (child.done()) return false;
    child.promise().continuation = parent;
    parent.promise().wait = Wait::Child;
    return true;
}

void Scene::resume(Seq::Handle h) {
    Seq::promise_type& p = h.promise();
    p.wait = Wait::None;
    p.executing = true;
    ++resume_depth_;
    h.resume();
    --resume_depth_;
    p.executing = false;
    if (!h.done()) return;
    p.stopped = true; // swept later
    unswept_ = true;
    // A finished sub-sequence hands back to the sequence that awaited it.
    Seq::Handle cont = p.continuation;
    if (cont && !cont.promise().stopped && cont.promise().wait == Wait::Child) resume(cont);
}

void Scene::note_suspend(Seq::promise_type& p) {
    JR_ASSERT(p.owner && &p.owner->scene() == this, "a sequence suspended on another scene");
    switch (p.wait) {
    case Wait::PhysicsStep:
        p.suspended_at = step_;
        step_waiters_ = true;
        break;
    case Wait::EndOfFrame:
        p.suspended_at = pass_;
        end_waiters_ = true;
        break;
    default:
        p.suspended_at = frame_;
        break;
    }
}

void Scene::stop_sequences(Behaviour& owner) {
    // NOTE: every behaviour of a level stopping its sequences as it is enabled walked the whole list
    // for none, which made a level's build grow with the square of its length.
    if (owner.ran_sequence_)
        for (Seq::Handle h : sequences_)
            if (h.promise().owner == &owner) {
                h.promise().stopped = true;
                unswept_ = true;
            }
    if (resume_depth_ == 0) sweep_sequences();
}

void Scene::sweep_sequences() {
    // Frames are destroyed only when nothing is executing, so a sequence that stopped its own
    // owner finishes its current step safely.
    if (!unswept_) return;
    unswept_ = false;
    auto keep = std::remove_if(sequences_.begin(), sequences_.end(), [this](Seq::Handle h) {
        const auto& p = h.promise();
        if (!p.stopped) return false;
        if (p.executing) {
            unswept_ = true;
            return false;
        }
        h.destroy();
        return true;
    });
    sequences_.erase(keep, sequences_.end());
}

void Scene::resume_sequences(Wait kind) {
    ++pass_;
    const std::uint64_t pass = pass_;
    // Every sequence waiting for a step or the frame's end left its mark when it suspended or when
    // the last such pass found it not yet due; without one the pass would resume nothing.
    bool& waiters = kind == Wait::PhysicsStep ? step_waiters_ : end_waiters_;
    if (kind != Wait::Frame) {
        if (!waiters) return sweep_sequences();
        waiters = false;
    }
    const double now = time_.time();
    // Sequences started during this pass are appended and not resumed in it (their suspension
    // stamp is this frame, step or pass).
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        Seq::Handle h = sequences_[i];
        Seq::promise_type& p = h.promise();
        if (p.stopped || p.executing) continue;
        bool due = false;
        switch (kind) {
        case Wait::Frame:
            due = (p.wait == Wait::Frame && p.suspended_at < frame_) ||
                  (p.wait == Wait::Seconds && p.suspended_at < frame_ && now >= p.until) ||
                  (p.wait == Wait::FramesWhile && p.suspended_at < frame_ && !p.keep(p.keep_ctx));
            break;
        case Wait::PhysicsStep:
            if (p.wait != Wait::PhysicsStep) break;
            due = p.suspended_at < step_;
            waiters = waiters || !due;
            break;
        case Wait::EndOfFrame:
            if (p.wait != Wait::EndOfFrame) break;
            due = p.suspended_at < pass;
            waiters = waiters || !due;
            break;
        default:
            break;
        }
        if (due) resume(h);
    }
    sweep_sequences();
}

std::size_t Scene::sequence_count() const {
    std::size_t n = 0;
    for (Seq::Handle h : sequences_)
        if (!h.promise().stopped) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Frame

void Scene::update(float unscaled_dt) {
    ++frame_;
    time_.unscaled_delta_ = unscaled_dt;
    time_.unscaled_time_ += unscaled_dt;
    time_.delta_ = time_.paused_ ? 0.0f : std::min(unscaled_dt * time_.scale_, Time::kMaxFrameTime);
    time_.time_ += time_.delta_;

    run_pending_starts();
    physics_steps();

    run_pending_starts();
    for (std::size_t i = 0, n = steady_.size(); i < n; ++i) {
        Behaviour* b = steady_[i];
        if (b && b->started_ && (b->steady_calls_ & kFrameCall) && b->is_active_and_enabled()) b->on_frame();
    }
    resume_sequences(Wait::Frame);
    for (std::size_t i = 0, n = steady_.size(); i < n; ++i) {
        Behaviour* b = steady_[i];
        if (b && b->started_ && (b->steady_calls_ & kLateFrameCall) && b->is_active_and_enabled())
            b->on_late_frame();
    }
    destroy_due();
}

void Scene::physics_steps() {
    time_.accumulator_ += time_.delta_;
    // Each step reads the step length afresh, so a change applies from the next step.
    // NOTE: a relative tolerance, so that 5 steps of 0.004f fit in 0.02f despite float rounding.
    while (time_.accumulator_ >= time_.step_ * (1 - 1e-5)) {
        const float dt = time_.step_;
        time_.accumulator_ -= dt;
        ++step_;
        time_.in_step_ = true;
        run_pending_starts();
        // Hooks of negative order (root motion) come before the behaviours' per-step calls, so that
        // what a behaviour sets in its step has the last word.
        std::size_t h = 0;
        for (; h < step_hooks_.size() && step_hooks_[h]->order() < 0; ++h) step_hooks_[h]->physics_step(dt);
        for (std::size_t i = 0, n = steady_.size(); i < n; ++i) {
            Behaviour* b = steady_[i];
            if (b && b->started_ && (b->steady_calls_ & kPhysicsStepCall) && b->is_active_and_enabled())
                b->on_physics_step();
        }
        for (; h < step_hooks_.size(); ++h) step_hooks_[h]->physics_step(dt);
        resume_sequences(Wait::PhysicsStep);
        time_.in_step_ = false;
    }
}

void Scene::end_frame() {
    resume_sequences(Wait::EndOfFrame);
    if (frame_end_) frame_end_();
}

void Scene::destroy_due() {
    // Destruction calls may destroy more (with or without delay); loop until nothing is due.
    for (int guard = 0; guard < 64; ++guard) {
        bool any = false;
        const double now = time_.time();
        for (std::size_t i = 0; i < pending_destroy_.size();) {
            if (pending_destroy_[i].due <= now + 1e-9) {
                Ref<SceneObject> r = pending_destroy_[i].obj;
                pending_destroy_.erase(pending_destroy_.begin() + static_cast<std::ptrdiff_t>(i));
                if (SceneObject* o = r.get()) {
                    destroy_now(*o);
                    any = true;
                }
            } else {
                ++i;
            }
        }
        if (!any) break;
    }
    // Keep the creation-order lists compact once holes pile up.
    compact(behaviours_, behaviour_holes_, &Behaviour::scene_index_);
    compact(steady_, steady_holes_, &Behaviour::steady_index_);
    if (pending_load_ >= 0) {
        const int index = pending_load_;
        pending_load_ = -1;
        clear();
        if (loader_) loader_(*this, index);
    }
}

void Scene::destroy_now(SceneObject& obj) {
    Ref<SceneObject> self(&obj);
    obj.destroy_pending_ = true;
    // Leaving the active hierarchy: disable calls, sequences stopped, bodies removed.
    if (obj.active_in_hierarchy()) {
        obj.active_self_ = false;
        obj.propagate_activation(true);
        if (!self) return;
        obj.active_self_ = true;
        obj.is_template_ = true; // keep it dormant while destruction calls run
    } else {
        obj.is_template_ = true;
    }
    // Destruction calls; they may spawn under this object, which then goes too.
    if (destroy_depth_ == destroy_lists_.size()) destroy_lists_.emplace_back();
    std::vector<Behaviour*>& bs = destroy_lists_[destroy_depth_++];
    for (int guard = 0; guard < 8; ++guard) {
        bs.clear();
        collect_behaviours(obj, bs);
        const std::uint64_t changes = tree_changes_;
        bool any = false;
        for (Behaviour* b : bs) {
            if (b->destroy_called_ || !b->created_) continue;
            b->destroy_called_ = true;
            any = true;
            stop_sequences(*b);
            b->on_destroy();
        }
        // Only a behaviour created or an object moved since the walk can add to the list.
        if (!any || !self || tree_changes_ == changes) break;
    }
    --destroy_depth_;
    if (!self) return;
    // Last calls to every component, deepest first, then delete.
    struct Walk {
        static void last_calls(SceneObject& o) {
            for (std::size_t i = 0; i < o.child_count(); ++i) last_calls(*o.child(i));
            for (std::size_t i = o.components().size(); i-- > 0;) o.components()[i]->on_destroying();
        }
    };
    Walk::last_calls(obj);
    if (SceneObject* p = obj.parent()) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == &obj; });
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        sib.erase(it);
        doomed.reset();
    } else {
        release_root(obj).reset();
    }
}

void Scene::load_scene(int index) {
    pending_load_ = index;
}

void Scene::clear() {
    for (int guard = 0; guard < 16 && !roots_.empty(); ++guard) {
        std::vector<Ref<SceneObject>> rs;
        for (auto& r : roots_) rs.emplace_back(r.get());
        for (auto& r : rs)
            if (SceneObject* o = r.get()) destroy_now(*o);
    }
    roots_.clear();
    pending_destroy_.clear();
    for (auto h : sequences_) h.promise().stopped = true;
    unswept_ = true;
    sweep_sequences();
}

void Scene::quit() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) b->on_quit();
    clear();
    quit_requested_ = true;
}

} // namespace jr
