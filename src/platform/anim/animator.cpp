#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace jr {
namespace {

// A direct child wins over a deeper match; otherwise the first child's whole subtree is searched
// before the next child's. Null when nothing matches.
SceneObject* find_descendant(const SceneObject& o, std::string_view name) {
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (o.child(i)->name == name) return o.child(i);
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (SceneObject* f = find_descendant(*o.child(i), name)) return f;
    return nullptr;
}

// A one-bone model (a chest lid) carries its animator on the bone itself.
SceneObject* find_bone(SceneObject& o, std::string_view name) {
    return o.name == name ? &o : find_descendant(o, name);
}

} // namespace

// Does its setup once, even without a clip set, so the warnings do not repeat. Set clips
// beforehand: a later call returns the current set but neither binds bones nor starts the initial
// state.
const ClipSet* Animator::prepare() {
    const ClipSet* set = clips.get();
    if (prepared_) return set;
    prepared_ = true;
    if (!set) {
        warn("Animator on " + object().path() + ": no clip set");
        return nullptr;
    }
    std::string missing;
    bones_.resize(set->bones().size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        SceneObject* b = find_bone(object(), set->bones()[i]);
        if (!b) {
            missing += (missing.empty() ? "" : ", ") + set->bones()[i];
            continue;
        }
        Bone& bone = bones_[i];
        // Rest values must be read before the first pose overwrites them, as pose adds its offsets
        // to this position.
        bone = {b, b->transform().local_rotation(), b->transform().local_position(), false, false};
        // The flags cover the whole set, so a bone that one clip moves is still written, back to
        // rest, while a clip without a track for it plays.
        for (const Clip& c : set->clips()) {
            bone.rotated = bone.rotated || !c.bones[i].rotation.empty();
            bone.moved = bone.moved || !c.bones[i].position.empty();
        }
    }
    if (!missing.empty()) warn("Animator on " + object().path() + ": bones not found: " + missing);
    if (!state.empty()) {
        const int c = clip_of(state, *set);
        if (c >= 0) {
            playing_[0] = {c, 0, 1, 1};
            count_ = 1;
        }
    }
    return set;
}

int Animator::clip_of(std::string_view state_name, const ClipSet& set) const {
    const int c = set.find(state_name);
    if (c < 0)
        warn("Animator on " + object().path() + ": no state \"" + std::string(state_name) +
             "\" in clip set " + set.name());
    return c;
}

void Animator::play(std::string_view state_name) {
    const ClipSet* set = prepare();
    if (!set) return;
    const int c = clip_of(state_name, *set);
    if (c < 0) return;
    playing_[0] = {c, 0, 1, 1};
    count_ = 1;
    fade_length_ = 0;
    pose_dirty_ = true;
}

void Animator::cross_fade(std::string_view state_name, float seconds) {
    const ClipSet* set = prepare();
    if (!set) return;
    // Only the newest entry counts as current, so fading back to a state that is still fading out
    // adds a second entry for the same clip, starting at time 0.
    if (count_ > 0 && set->clips()[static_cast<std::size_t>(playing_[count_ - 1].clip)].name == state_name)
        return;
    if (seconds <= 0 || count_ == 0) return play(state_name);
    const int c = clip_of(state_name, *set);
    if (c < 0) return;
    if (count_ == kMaxPlaying) {
        // Make room by dropping the faintest state; the others share its weight.
        auto faintest =
            std::min_element(playing_.begin(), playing_.end(),
                             [](const Playing& a, const Playing& b) { return a.weight < b.weight; });
        std::move(faintest + 1, playing_.end(), faintest);
        --count_;
        // Rescaling brings the sum back to 1: weights 0.2, 0.3, 0.2, 0.3 lose the first 0.2 and
        // become 0.375, 0.25, 0.375.
        float total = 0;
        for (int i = 0; i < count_; ++i) total += playing_[static_cast<std::size_t>(i)].weight;
        for (int i = 0; i < count_; ++i) playing_[static_cast<std::size_t>(i)].weight /= total;
    }
    // Each old weight shrinks from its present value, so interrupting a fade causes no jump: 0.6
    // and 0.4 become 0.3 and 0.2 halfway through, with the new state at 0.5.
    for (int i = 0; i < count_; ++i)
        playing_[static_cast<std::size_t>(i)].fade_from = playing_[static_cast<std::size_t>(i)].weight;
    playing_[static_cast<std::size_t>(count_++)] = {c, 0, 0, 0};
    fade_length_ = seconds;
    fade_time_ = 0;
    pose_dirty_ = true;
}

const std::string& Animator::current_state() const {
    static const std::string none;
    if (!prepared_) return state;
    const ClipSet* set = clips.get();
    if (!set || count_ == 0) return none;
    return set->clips()[static_cast<std::size_t>(playing_[count_ - 1].clip)].name;
}

float Animator::weight(std::string_view state_name) const {
    if (!prepared_) return state_name == state ? 1.0f : 0.0f;
    const ClipSet* set = clips.get();
    if (!set) return 0;
    float w = 0;
    for (int i = 0; i < count_; ++i) {
        const Playing& p = playing_[static_cast<std::size_t>(i)];
        if (set->clips()[static_cast<std::size_t>(p.clip)].name == state_name) w += p.weight;
    }
    return w;
}

bool Animator::root_motion_active() const {
    return apply_root_motion && is_active_and_enabled();
}

float Animator::root_speed() const {
    const ClipSet* set = clips.get();
    if (!set) return 0;
    const float s = std::max(speed, 0.0f);
    if (!prepared_) {
        const int c = set->find(state);
        return c < 0 ? 0 : set->clips()[static_cast<std::size_t>(c)].root_speed * s;
    }
    // Root speeds 2 and 6 at weights 0.25 and 0.75 mix to 5; a play speed of 2 makes that 10.
    float v = 0;
    for (int i = 0; i < count_; ++i) {
        const Playing& p = playing_[static_cast<std::size_t>(i)];
        v += p.weight * set->clips()[static_cast<std::size_t>(p.clip)].root_speed;
    }
    return v * s;
}

void Animator::on_start() {
    prepare();
    pose();
}

void Animator::on_late_frame() {
    advance(scene().time().delta());
    pose();
}

void Animator::advance(float dt) {
    const ClipSet* set = prepare();
    const float d = dt * std::max(speed, 0.0f);
    if (!set || d <= 0) return;
    pose_dirty_ = true;
    // NOTE: nothing may be playing (an unknown state): then there is no clip whose events fire.
    const bool playing = count_ > 0;
    const Playing current = playing ? playing_[static_cast<std::size_t>(count_ - 1)] : Playing{};
    for (int i = 0; i < count_; ++i) {
        Playing& p = playing_[static_cast<std::size_t>(i)];
        const Clip& clip = set->clips()[static_cast<std::size_t>(p.clip)];
        p.time = clip.loop ? clip.local_time(p.time + d) : std::min(p.time + d, clip.length);
    }
    if (playing)
        fire_events(set->clips()[static_cast<std::size_t>(current.clip)], current.time, current.time + d);
    if (fade_length_ <= 0) return;
    fade_time_ += d;
    const float f = std::min(fade_time_ / fade_length_, 1.0f);
    if (f >= 1) {
        playing_[0] = playing_[static_cast<std::size_t>(count_ - 1)];
        playing_[0].weight = 1;
        count_ = 1;
        fade_length_ = 0;
        return;
    }
    for (int i = 0; i < count_ - 1; ++i) {
        Playing& p = playing_[static_cast<std::size_t>(i)];
        p.weight = p.fade_from * (1 - f);
    }
    playing_[static_cast<std::size_t>(count_ - 1)].weight = f;
}

void Animator::fire_events(const Clip& clip, float from, float to) {
    // The current state's events in (from, to]; a loop that came round passes its end and starts again.
    for (float lap = 0; lap <= to && !clip.events.empty(); lap += clip.length) {
        for (const ClipEvent& e : clip.events)
            if (lap + e.time > from && lap + e.time <= to)
                TypeRegistry::instance().call(e.operation, e.argument);
        if (!clip.loop) break;
    }
}

void Animator::pose() {
    const ClipSet* set = clips.get();
    // A clean pose is not rewritten, so at speed 0 changes made to the bones elsewhere stay until
    // a play or fade marks it dirty.
    if (!set || !pose_dirty_ || count_ == 0) return;
    pose_dirty_ = false;
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        const Bone& bone = bones_[b];
        SceneObject* obj = bone.object.get();
        if (!obj || !(bone.rotated || bone.moved)) continue;
        // Starts at zero, not identity, so the sum holds only the weighted clips; the first
        // rotation meets a dot product of 0 and is not flipped.
        Quat q(0, 0, 0, 0);
        Vec3 pos(0);
        for (int i = 0; i < count_; ++i) {
            const Playing& p = playing_[static_cast<std::size_t>(i)];
            const Clip& clip = set->clips()[static_cast<std::size_t>(p.clip)];
            const BoneTrack& track = clip.bones[b];
            Quat r = bone.rest_rotation;
            if (!track.rotation.empty())
                r = from_euler(track.rotation.sample(p.time, clip.length, clip.loop));
            Vec3 off(0);
            if (!track.position.empty()) off = track.position.sample(p.time, clip.length, clip.loop);
            // Blend along the shorter way: flip each rotation into the accumulated one's hemisphere.
            if (glm::dot(q, r) < 0) r = -r;
            q += r * p.weight;
            pos += off * p.weight;
        }
        // A weighted sum of different unit quaternions is shorter than 1 and must be normalised; a
        // zero sum has no direction, hence the rest rotation.
        const float len = glm::length(q);
        if (bone.rotated) obj->transform().set_local_rotation(len > 0 ? q / len : bone.rest_rotation);
        if (bone.moved) obj->transform().set_local_position(bone.rest_position + pos);
    }
}

} // namespace jr
