#include "track/GEN_FIGUR.h"

#include "game/ALL.h"
#include "game/Level.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/label.h"

#pragma push_macro("_B")
#undef _B

namespace {
constexpr int kFirstColumn = -10;
constexpr int kLastColumn = 10;
constexpr int kFirstRow = 10;
// Of 100 draws: below kEmpty the cell stays empty; of the rest up to kLastA (inclusive) is an A figure.
constexpr int kEmpty = 33;
// Draws run from 0 to 99, so 0 to 65 is 66 in 100; over the whole grid that gives about 33 % empty
// cells, 44 % A and 23 % B.
constexpr int kLastA = 65;
} // namespace

void GEN_FIGUR::on_create() {
    _ = this;
}

void GEN_FIGUR::fn_Gen() {
    const ALL* all = ALL::_.get();
    const Level* level = all ? all->_Level.get() : nullptr;
    jr::SceneObject* root = ALL::level_root();
    if (!level || !root) {
        jr::warn("GEN_FIGUR on '" + object().path() +
                 "': no current level with a level root; no figures are spawned");
        return;
    }
    bool warned = false;
    jr::Random& rnd = scene().random();
    for (int x = kFirstColumn; x <= kLastColumn; ++x) {
        // The finish itself is excluded: at 12.5 the rows are 10, 11 and 12, at 12 only 10 and 11.
        for (int z = kFirstRow; level->_f_Finish > static_cast<float>(z); ++z) {
            if (rnd.range(0, 100) < kEmpty) continue;
            const jr::Ref<jr::SceneObject>& tmpl = rnd.range(0, 100) <= kLastA ? _pref_Fig_A : _pref_Fig_B;
            if (!tmpl) {
                // NOTE: the draws go on regardless, so the other kind lands where it always would.
                if (!warned)
                    jr::warn("GEN_FIGUR on '" + object().path() +
                             "': _pref_Fig_A or _pref_Fig_B is not set; "
                             "those figures are left out");
                warned = true;
                continue;
            }
            const jr::Vec3 at{static_cast<float>(x), 0, static_cast<float>(z)};
            scene().instantiate(*tmpl, at, jr::kIdentity, root);
        }
    }
}

void GEN_FIGUR::register_type(jr::TypeRegistry& r) {
    r.add<GEN_FIGUR>("GEN_FIGUR")
        .field("_pref_Fig_A", &GEN_FIGUR::_pref_Fig_A)
        .field("_pref_Fig_B", &GEN_FIGUR::_pref_Fig_B)
        .field("_score_A", &GEN_FIGUR::_score_A)
        .field("_score_B", &GEN_FIGUR::_score_B)
        .field("_A", &GEN_FIGUR::_A)
        .field("_B", &GEN_FIGUR::_B)
        .operation("fn_Gen", [](const nlohmann::json&) {
            if (GEN_FIGUR* gen = _.get()) gen->fn_Gen();
        });
}

#pragma pop_macro("_B")
