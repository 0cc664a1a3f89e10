/*
 * Sorts figures by object name, through a trigger path that pays after a delay and a contact path
 * that pays at once. Both share the figure's own `_b_score`, so a figure accepted by one zone is
 * not paid again by another. Colour numbers go to SCORE_COLOR and points to SCORE; whichever of
 * them is not live is skipped.
 */
#include "track/Palitra.h"

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "track/Fig_.h"
#include "track/SCORE_COLOR.h"

namespace {
constexpr float kMaxDelay = 0.5f;
const jr::Vec3 kPointAhead{0, 0, 1};

void record(int n_color) {
    if (SCORE_COLOR* list = SCORE_COLOR::_.get()) list->_list_N_Color.push_back(n_color);
}

void pay(float delta, jr::Vec3 pos) {
    if (SCORE* score = SCORE::_.get()) score->fn_SCORE(delta, pos);
}
} // namespace

void Palitra::register_type(jr::TypeRegistry& r) {
    r.add<Palitra>("Palitra")
        .field("_name_color", &Palitra::_name_color)
        .field("_b_destroy", &Palitra::_b_destroy);
}

void Palitra::on_trigger_enter(jr::Collider& other) {
    jr::SceneObject& obj = other.object();
    Fig_* fig = obj.get<Fig_>();
    if (!fig) return;
    jr::Random& rnd = scene().random();
    if (!fig->_b_score && obj.name == _name_color) {
        // Set before the delay starts, so a second trigger enter during the wait cannot pay again;
        // it schedules a destroy instead.
        fig->_b_score = true;
        record(fig->_n_color);
        const float t = rnd.range(0.0f, kMaxDelay);
        // The position is captured now, because the figure may move or be gone by the time the
        // point is paid.
        start(ie_Score(&fig->object(), t, 1, fig->transform().position()));
        return;
    }
    scene().destroy(obj, rnd.range(0.0f, kMaxDelay));
}

void Palitra::on_contact_begin(const jr::Contact& contact) {
    const jr::SceneObject& obj = contact.other->object();
    Fig_* fig = obj.get<Fig_>();
    if (!fig) return;
    jr::SceneObject& hit = contact.other_object();
    if (!fig->_b_score && obj.name == _name_color) {
        fig->_b_score = true;
        pay(1, hit.transform().position());
        const ALL* all = ALL::_.get();
        if (all && fig->transform().position().z < all->_f_Finish) record(fig->_n_color);
        if (_b_destroy) scene().destroy(hit);
        return;
    }
    // An already accepted figure also ends here, so with `_b_destroy` off it survives its first
    // contact but not a second contact begin.
    scene().destroy(hit);
}

void Palitra::on_contact_stay(const jr::Contact& contact) {
    if (contact.other->object().name != _name_color) scene().destroy(contact.other_object());
}

// Parameters are held by value because the coroutine outlives its caller's temporaries. The wait
// ends on the first frame that reaches the delay: 0.05 s at 0.02 s a frame takes three frames, and
// a delay of 0 pays without waiting.
jr::Seq Palitra::ie_Score(jr::Ref<jr::SceneObject> _trn, float _t_destroy, float _delta_score,
                          jr::Vec3 _v_Pos) {
    float elapsed = 0;
    while (elapsed < _t_destroy) {
        elapsed += scene().time().delta();
        co_await jr::next_frame();
    }
    pay(_delta_score, _v_Pos + kPointAhead);
    if (jr::SceneObject* figure = _trn.get()) scene().destroy(*figure);
}
