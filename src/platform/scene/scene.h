#pragma once
// The scene: root objects, templates, the creation-order list of behaviours, sequences, deferred
// destruction, time and the random source, and the frame order:
//
//   update(dt):  2 before-first-frame calls  3 physics steps (root motion, per-step calls, the physics
//                world, physics-step sequences)  4 per-frame calls, frame and seconds sequences  5 late
//                per-frame calls 6 deferred destruction and scene loads
//   (the app renders here: step 7)
//   end_frame(): 8 end-of-frame sequences
//
// Polling the platform (step 1) is the app's job, before update().
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sequence.h"
#include "platform/scene/time.h"

namespace jr {

class CloneMap;
class ComponentType;

/// Engine work inside each physics step. Hooks run in ascending order: those of negative order
/// before the behaviours' per-step calls (root motion), the others after them (the physics world).
class StepHook {
  public:
    virtual ~StepHook() = default;
    virtual int order() const = 0;
    virtual void physics_step(float dt) = 0;
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene being played (the last one constructed and still alive).
    static Scene* current();

    // --- objects -------------------------------------------------------------------------------
    /// A new empty object, active, under `parent` (nullptr: a root).
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    /// A deep copy of `original`, keeping its local placement, under `parent`.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// A deep copy placed at a world position and rotation, under `parent`.
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent);
    /// Destroys `obj` and its children at the end of this frame, or after `delay` seconds of scaled time.
    void destroy(SceneObject& obj, float delay = 0);
    /// Keeps `obj` as an inactive template that never runs; reachable by find_template(name).
    SceneObject& add_template(std::unique_ptr<SceneObject> obj);
    SceneObject* find_template(std::string_view name) const;
    /// The object at a slash-separated path of names from a root ("Canvas/Help").
    SceneObject* find(std::string_view path) const;
    std::size_t root_count() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }

    // --- time, random, services -----------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    /// Frames completed since the scene started.
    std::uint64_t frame_count() const { return frame_; }

    /// Engine services the game reaches (input, preferences, clients...), one per type.
    template <class T> void set_service(T* s) { services_[std::type_index(typeid(T))] = s; }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void add_step_hook(StepHook* hook);
    void remove_step_hook(StepHook* hook);

    // --- frame ---------------------------------------------------------------------------------
    /// Steps 2 to 6 of a frame that lasted `unscaled_dt` seconds.
    void update(float unscaled_dt);
    /// Step 8: resumes the sequences waiting for the end of the frame, then runs the frame-end call.
    void end_frame();
    /// Called once at the very end of every frame (the session commits the frame's saves there).
    void set_frame_end(std::function<void()> call) { frame_end_ = std::move(call); }
    /// update() and end_frame() together, for headless runs and tests.
    void frame(float unscaled_dt) {
        update(unscaled_dt);
        end_frame();
    }

    /// Loads scene `index` of the build list at the end of this frame (see set_scene_loader).
    void load_scene(int index);
    void set_scene_loader(std::function<void(Scene&, int)> loader) { loader_ = std::move(loader); }
    /// Destroys every object now, destruction calls included (not from inside a sequence).
    void clear();
    /// Application-quit calls to every behaviour, then clear(); quit_requested() turns true.
    void quit();
    /// Asks the app to quit after this frame.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    /// Nothing on the screen needs every display refresh (a still panel covers the game) while at
    /// least one holder asks for rest: the app may then draw less often while no finger or button
    /// is down. Each rest(true) is undone by one rest(false).
    void rest(bool on) { rests_ = on ? rests_ + 1 : (rests_ > 0 ? rests_ - 1 : 0); }
    bool resting() const { return rests_ > 0; }

    /// Number of sequences waiting to resume (for tests and benchmarks).
    std::size_t sequence_count() const;
    /// Number of live behaviours (for soak checks).
    std::size_t behaviour_count() const;

    /// Takes root `obj` out of the scene, unrun and undestroyed, and hands it over.
    std::unique_ptr<SceneObject> release_root(SceneObject& obj);

  private:
    // NOTE: the calls below keep the scene's lists in step with what behaviours, objects and
    // sequences do; only those engine types reach them (a game call would corrupt the lists).
    friend class Behaviour;
    friend class SceneObject;
    friend class Seq;
    friend struct detail::WaitAwaiter;
    friend struct detail::FramesWhileAwaiter;

    void start_sequence(Behaviour& owner, Seq seq);
    void stop_sequences(Behaviour& owner);
    /// Runs `child` for `parent`; false when it already finished (the parent then goes on at once).
    bool start_child_sequence(Behaviour& owner, Seq::Handle child, Seq::Handle parent);
    void note_suspend(Seq::promise_type& p);
    void register_behaviour(Behaviour& b);
    /// An object moved to another parent.
    void note_reparent() { ++tree_changes_; }
    void unregister_behaviour(Behaviour& b);
    void adopt_root(std::unique_ptr<SceneObject> obj);

    void run_pending_starts();
    void physics_steps();
    void resume_sequences(Wait kind);
    void sweep_sequences();
    void destroy_due();
    void destroy_now(SceneObject& obj);
    void resume(Seq::Handle h);

    struct Copied {
        const Component* from;
        Component* to;
        const ComponentType* type;
    };
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    std::unique_ptr<SceneObject> copy_tree(const SceneObject& src, CloneMap& map, std::vector<Copied>& comps);
    SceneObject& copy_of(const SceneObject& original, SceneObject* parent, const Placement* placement);

    struct PendingDestroy {
        Ref<SceneObject> obj;
        double due;
    };

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::vector<Behaviour*> behaviours_; // creation order; nullptr where one was destroyed
    // NOTE: the behaviours that make a per-step or per-frame call, in creation order (nullptr where
    // one was destroyed): most behaviours of a level make none, and the three loops over every
    // behaviour of the level each step and frame grew with its length.
    std::vector<Behaviour*> steady_;
    std::size_t steady_holes_ = 0;
    std::vector<Behaviour*> unstarted_; // still waiting for their start call, in creation order
    std::size_t behaviour_holes_ = 0;
    std::vector<Seq::Handle> sequences_;
    // Most of a level's sequences wait for frames: a physics-step or end-of-frame pass walks them
    // all only while one may be due, and a sweep only after one stopped.
    bool step_waiters_ = false;
    bool end_waiters_ = false;
    bool unswept_ = false;
    std::vector<PendingDestroy> pending_destroy_;
    std::vector<StepHook*> step_hooks_;
    std::unordered_map<std::type_index, void*> services_;
    std::function<void(Scene&, int)> loader_;
    std::function<void()> frame_end_;
    // Kept between template copies, so a copy allocates nothing for its bookkeeping.
    std::unique_ptr<CloneMap> copy_map_;
    std::vector<Copied> copy_comps_;
    bool copying_ = false;
    // Behaviours created and objects moved so far: what a destruction call may have changed.
    std::uint64_t tree_changes_ = 0;
    // The behaviours of the objects being destroyed, one list per nesting level, kept for reuse.
    std::deque<std::vector<Behaviour*>> destroy_lists_;
    std::size_t destroy_depth_ = 0;
    int pending_load_ = -1;
    Time time_;
    Random random_;
    std::uint64_t frame_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t pass_ = 0;
    bool quit_requested_ = false;
    int rests_ = 0;
    int resume_depth_ = 0;
    Scene* previous_current_ = nullptr;
};

} // namespace jr
