#include "track/GEN.h"

#include "game/ALL.h"
#include "game/tags.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace {
// Rows and scan cover z from kStartZ while _f_Finish - kEndMargin > z.
constexpr int kStartZ = 10;
constexpr float kEndMargin = 5;
constexpr int kRowSpacing = 5;
// Lanes are one unit wide; lane k spans [k, k + 1], its centre is k + 0.5.
constexpr int kFirstLane = -2;
constexpr int kLaneEnd = 2;
constexpr float kLaneCentre = 0.5f;
constexpr float kBoardStep = 1.5f;
// Every ray starts this high and is this long, so it ends exactly on the ground at y = 0.
constexpr float kRayTop = 5;
constexpr float kRayLength = 5;
// Pick-ups float this far above the surface the ray hit.
constexpr float kLift = 0.5f;
// The finish hazard stands this far before the finish.
constexpr float kFinishHazardBack = 4;

const jr::Vec3 kDown{0, -1, 0};
} // namespace

GEN::GEN() : _v_Az{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}} {}

void GEN::register_type(jr::TypeRegistry& r) {
    r.add<GEN>("GEN")
        .field("_pref_Ter", &GEN::_pref_Ter)
        .field("_pref_Kill", &GEN::_pref_Kill)
        .field("_pref_Mani", &GEN::_pref_Mani)
        .field("_pref_mat_Mani", &GEN::_pref_mat_Mani)
        .field("_pref_Fuel", &GEN::_pref_Fuel);
}

void GEN::on_start() {
    ALL* all = ALL::_.get();
    if (!all || !all->_cur_LEVEL) {
        jr::warn("GEN on '" + object().path() +
                 "': no game manager with a level root; no track pieces are laid");
        return;
    }
    const std::pair<const char*, bool> required[] = {
        {"_pref_Ter", static_cast<bool>(_pref_Ter)},
        {"_pref_Kill", static_cast<bool>(_pref_Kill)},
        {"_pref_Mani", static_cast<bool>(_pref_Mani)},
        {"_pref_Fuel", static_cast<bool>(_pref_Fuel)},
    };
    for (const auto& [field, set] : required)
        if (!set)
            jr::warn("GEN on '" + object().path() + "': " + field + " is not set; those pieces are left out");
    scene().random().set_seed(all->_lvl_N);
    start(ie_A());
}

jr::Seq GEN::ie_A() {
    lay_rows();
    // NOTE: a whole physics step, with its contact and trigger reports, must pass before the scan,
    // so that boards a clean-up volume touches are already lifted out of the rays' way.
    co_await jr::next_physics_step();
    scan_lanes();
    co_await jr::next_frame();
}

void GEN::lay_rows() {
    jr::Random& rnd = scene().random();
    const float finish = ALL::_->_f_Finish;
    for (int z = kStartZ; finish - kEndMargin > static_cast<float>(z); z += kRowSpacing) {
        const int e = rnd.range(1, 3);
        const int n = rnd.range(3, 7);
        const int k = rnd.range(kFirstLane, kLaneEnd);
        _v_o_Ter = {static_cast<float>(k), 0, 0};
        for (int i = 0; i < n; ++i) {
            const jr::Vec3 p = jr::kRight * kLaneCentre + _v_o_Ter +
                               jr::kUp * (kBoardStep * static_cast<float>(e)) +
                               jr::kForward * static_cast<float>(z + i);
            spawn(_pref_Ter, p, jr::kIdentity, tag::Doska);
        }
    }
}

void GEN::scan_lanes() {
    jr::PhysicsWorld* world = scene().service<jr::PhysicsWorld>();
    if (!ALL::_ || !world) return;
    jr::Random& rnd = scene().random();
    const float finish = ALL::_->_f_Finish;
    jr::RaycastHit hit;

    const int h = rnd.range(kFirstLane, kLaneEnd + 1);
    if (world->raycast({static_cast<float>(h) + kLaneCentre, kRayTop, finish - kFinishHazardBack}, kDown,
                       kRayLength, hit))
        spawn_kill(hit.point);

    for (int z = kStartZ; finish - kEndMargin > static_cast<float>(z); ++z) {
        for (int x = kFirstLane; x < kLaneEnd; ++x) {
            if (!world->raycast({static_cast<float>(x) + kLaneCentre, kRayTop, static_cast<float>(z)}, kDown,
                                kRayLength, hit))
                continue;
            const jr::Vec3 p = hit.point;
            const int r = rnd.range(0, 100);
            if (p.y > 0) {
                if (r <= 69)
                    spawn_coin(p);
                else if (rnd.range(0, 100) <= 19)
                    spawn_fuel(p);
                else if (rnd.range(0, 100) <= 24)
                    spawn_kill(p);
            } else {
                if (r <= 9)
                    spawn_fuel(p);
                else if (rnd.range(0, 1000) <= 9)
                    spawn_kill(p);
            }
        }
    }
}

jr::SceneObject* GEN::spawn(const jr::Ref<jr::SceneObject>& tmpl, jr::Vec3 position, jr::Quat rotation,
                            std::string_view name) {
    jr::SceneObject* t = tmpl.get();
    jr::SceneObject* level = ALL::level_root();
    if (!t || !level) return nullptr;
    jr::SceneObject& copy = scene().instantiate(*t, position, rotation, level);
    copy.name = name;
    return &copy;
}

void GEN::spawn_kill(jr::Vec3 surface) {
    // NOTE: the hazard's yaw is drawn from the empty range [0, 0), so hazards always face forward.
    const int yaw = scene().random().range(0, 0);
    spawn(_pref_Kill, surface + jr::kUp * kLift, jr::from_euler({0, static_cast<float>(yaw), 0}), tag::Kill);
}

void GEN::spawn_fuel(jr::Vec3 surface) {
    const int yaw = scene().random().range(0, 360);
    spawn(_pref_Fuel, surface + jr::kUp * kLift, jr::from_euler({0, static_cast<float>(yaw), 0}), tag::Fuel);
}

void GEN::spawn_coin(jr::Vec3 surface) {
    jr::SceneObject* coin =
        spawn(_pref_Mani, surface + jr::kUp * kLift, jr::from_euler({90, 90, 90}), tag::Mani);
    if (!coin) return;
    // The coin's renderer may sit on its root or on a part below it.
    if (auto* renderer = coin->get_in_children<jr::MeshRenderer>()) renderer->material = _pref_mat_Mani;
}
