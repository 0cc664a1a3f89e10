#pragma once
// Game logic attached to a scene object. The engine calls, in creation order of behaviours:
//
//   on_create         once, when the object is first active in the hierarchy
//   on_enable         each time it becomes enabled and active (right after on_create the first time)
//   on_start          once, before its first physics step or per-frame call, whichever comes first
//   on_physics_step   once per physics step          (frame time reads as the step length)
//   on_frame          once per frame
//   on_late_frame     once per frame, after every on_frame and the per-frame sequences
//   on_contact_begin / on_contact_stay                collisions with non-trigger colliders
//   on_trigger_enter / on_trigger_stay / on_trigger_exit  overlaps where either side is a trigger
//   on_disable        when disabled or its object leaves the active hierarchy
//   on_destroy        when destroyed (only if on_create ran)
//   on_quit           when the application quits, before everything is destroyed
//
// Sequences (see sequence.h) are started with start() and end with stop_all_sequences(), with
// the destruction of the behaviour, or when its object becomes inactive.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/component.h"
#include "platform/scene/sequence.h"

namespace jr {

class Collider;
struct Contact;
class Time;
class Random;
class TypeRegistry;

/// The report calls, as bits of Behaviour::reports_heard().
enum ReportCall : std::uint8_t {
    kContactBeginCall = 1 << 0,
    kContactStayCall = 1 << 1,
    kTriggerEnterCall = 1 << 2,
    kTriggerStayCall = 1 << 3,
    kTriggerExitCall = 1 << 4,
    kEveryReportCall = 0x1f,
};

/// The per-step and per-frame calls, as bits of Behaviour::steady_calls().
enum SteadyCall : std::uint8_t {
    kPhysicsStepCall = 1 << 0,
    kFrameCall = 1 << 1,
    kLateFrameCall = 1 << 2,
    kEverySteadyCall = 0x7,
};

class Behaviour : public Component {
  public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    /// Enabled and on an object that is active in the hierarchy.
    bool is_active_and_enabled() const;

    /// Starts a sequence on this behaviour; it runs at once up to its first wait.
    /// On an inactive object the sequence is dropped, as nothing could ever resume it.
    void start(Seq seq);
    /// Ends every sequence of this behaviour, the caller's own included (it ends at its next wait).
    void stop_all_sequences();

    /// Registered type name ("ALL", "GG", "Body"...).
    const std::string& type_name() const;

    Behaviour* as_behaviour() final { return this; }

    /// The report calls its class overrides (ReportCall bits); the others do nothing and are not
    /// made. Every call counts until note_class() is told the class.
    std::uint8_t reports_heard() const { return reports_heard_; }
    /// The name of the objects whose colliders' stays (on_contact_stay, on_trigger_stay) it hears;
    /// empty: every object's. A stay from another object's collider is not made.
    std::string_view stays_heard_from() const { return stays_heard_from_; }
    /// The same for on_physics_step, on_frame and on_late_frame (SteadyCall bits).
    std::uint8_t steady_calls() const { return steady_calls_; }
    /// Called with the behaviour's own class by whatever makes it (add<T>(), the type registry).
    template <class T> void note_class();

    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_physics_step() {}
    virtual void on_frame() {}
    virtual void on_late_frame() {}
    virtual void on_contact_begin(const Contact&) {}
    virtual void on_contact_stay(const Contact&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_quit() {}

  protected:
    /// Hears stays only from colliders on objects named `object_name` (storage that outlives the
    /// behaviour). Called from the constructor: what hears a collider's reports is read when the
    /// components of its objects change.
    void hear_stays_only_from(std::string_view object_name) { stays_heard_from_ = object_name; }

    void on_activated() override;
    void on_deactivated() override;
    void on_destroying() override;

  private:
    friend class Scene;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enable_called_ = false; // on_enable ran without a matching on_disable
    bool destroy_called_ = false;
    bool ran_sequence_ = false;    // ever had a sequence in the scene's list
    std::size_t scene_index_ = 0;  // position in the scene's creation-order list
    std::size_t steady_index_ = 0; // position in its list of behaviours making steady calls
    std::uint8_t reports_heard_ = kEveryReportCall;
    std::uint8_t steady_calls_ = kEverySteadyCall;
    std::string_view stays_heard_from_;
};

template <class T> void Behaviour::note_class() {
    // NOTE: a member a class does not override names Behaviour's, so its pointer has Behaviour's type.
    using B = Behaviour;
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::on_contact_begin), void (B::*)(const Contact&)>)
        m |= kContactBeginCall;
    if constexpr (!std::is_same_v<decltype(&T::on_contact_stay), void (B::*)(const Contact&)>)
        m |= kContactStayCall;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_enter), void (B::*)(Collider&)>)
        m |= kTriggerEnterCall;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_stay), void (B::*)(Collider&)>)
        m |= kTriggerStayCall;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_exit), void (B::*)(Collider&)>)
        m |= kTriggerExitCall;
    reports_heard_ = m;
    // NOTE: most behaviours of a level (pick-ups, hazards, boards) make none of these calls, and
    // asking each of them every frame whether it is active walked its parents.
    std::uint8_t s = 0;
    if constexpr (!std::is_same_v<decltype(&T::on_physics_step), void (B::*)()>) s |= kPhysicsStepCall;
    if constexpr (!std::is_same_v<decltype(&T::on_frame), void (B::*)()>) s |= kFrameCall;
    if constexpr (!std::is_same_v<decltype(&T::on_late_frame), void (B::*)()>) s |= kLateFrameCall;
    steady_calls_ = s;
}

} // namespace jr
