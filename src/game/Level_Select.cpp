#include "game/Level_Select.h"

#include "game/ALL.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace {
constexpr const char* kChooseLevel = "ALL.fn_but_Load_N";
constexpr float kLockedTextAlpha = 0.55f;
} // namespace

void Level_Select::on_create() {
    _ = this;
}

void Level_Select::on_enable() {
    if (jr::SceneObject* confirm = _trn_Confirm.get()) confirm->set_active(false);
    if (jr::Label* notice = _txt_Notice.get()) notice->object().set_active(false);
    show_levels();
}

void Level_Select::show_levels() {
    const ALL* all = ALL::_.get();
    const int open = all ? all->levels_open() : 1;
    for (std::size_t i = 0; i < object().child_count(); ++i) {
        jr::SceneObject& child = *object().child(i);
        auto* button = child.get<jr::Button>();
        if (!button || button->on_click.name != kChooseLevel || !button->argument.is_number_integer())
            continue;
        const bool reached = button->argument.get<int>() <= open;
        button->interactable = reached;
        if (auto* face = child.get<jr::Image>()) face->color = reached ? _col_Open : _col_Locked;
        if (jr::SceneObject* text = child.child(0))
            if (auto* label = text->get<jr::Label>()) label->color.a = reached ? 1 : kLockedTextAlpha;
    }
}

void Level_Select::fn_Start_Over() {
    if (ALL* all = ALL::_.get()) all->fn_Reset();
    if (jr::SceneObject* confirm = _trn_Confirm.get()) confirm->set_active(false);
    if (jr::Label* notice = _txt_Notice.get()) notice->object().set_active(true);
    show_levels();
}

void Level_Select::register_type(jr::TypeRegistry& r) {
    r.add<Level_Select>("Level_Select")
        .field("_trn_Confirm", &Level_Select::_trn_Confirm)
        .field("_txt_Notice", &Level_Select::_txt_Notice)
        .field("_col_Open", &Level_Select::_col_Open)
        .field("_col_Locked", &Level_Select::_col_Locked)
        .operation("fn_Start_Over", [](const nlohmann::json&) {
            if (Level_Select* s = _.get()) s->fn_Start_Over();
        });
}
