#include "bot/track_ahead.h"

#include <string_view>

#include "game/tags.h"
#include "platform/scene/scene_object.h"

namespace bot {

void TrackAhead::gather(const jr::Ref<jr::SceneObject>& level, jr::Vec3 p) {
    things_.clear();
    jr::SceneObject* root = level.get();
    if (!root) return;
    // NOTE: the walk over the whole level (a few thousand objects) is made again only when some
    // object was made or destroyed; names are given at creation, so the list stays right.
    const std::uint64_t issued = jr::detail::issued_handle_count();
    const std::uint32_t live = jr::detail::live_handle_count();
    if (!known_root_.same(level) || issued != known_issued_ || live != known_live_) {
        known_.clear();
        collect(*root);
        known_root_ = level;
        known_issued_ = issued;
        known_live_ = live;
    }
    for (const Known& k : known_) {
        jr::SceneObject* o = k.object.get();
        if (!o || !o->active_in_hierarchy()) continue;
        const jr::Vec3 q = o->transform().position();
        if (q.z > p.z - 1 && q.z < p.z + 12 && q.y < 50) things_.push_back({k.kind, q});
    }
}

void TrackAhead::collect(jr::SceneObject& o) {
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        jr::SceneObject* c = o.child(i);
        // NOTE: compared as views, which test the length first: most names differ in it.
        const std::string_view name = c->name;
        Thing::Kind kind;
        bool known = true;
        if (name == tag::Mani)
            kind = Thing::Coin;
        else if (name == tag::Rubin)
            kind = Thing::Gem;
        else if (name == tag::Fuel)
            kind = Thing::Fuel;
        else if (name == tag::Kill || name == tag::box_Kill)
            kind = Thing::Hazard;
        else if (name == tag::Doska)
            kind = Thing::Board;
        else
            known = false;
        if (known) {
            known_.push_back({c, kind});
            if (kind != Thing::Hazard) continue; // an authored hazard's "Kill" sits under its root
        }
        collect(*c);
    }
}

} // namespace bot
