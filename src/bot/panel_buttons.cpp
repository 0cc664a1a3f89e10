#include "bot/panel_buttons.h"

#include "game/ALL.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_walk.h"

namespace bot {
namespace {

// Finds where one UI object is drawn this frame.
class RectFinder final : public jr::UIVisitor {
  public:
    explicit RectFinder(const jr::SceneObject* target) : target_(target) {}
    void visit(const jr::UINode& node) override {
        if (node.object == target_) {
            rect = node.rect;
            found = true;
        }
    }
    const jr::SceneObject* target_;
    jr::Rect rect;
    bool found = false;
};

// The last button of a panel (its main action), or the one named `name`.
jr::SceneObject* find_button(jr::SceneObject& panel, const char* name = nullptr) {
    jr::SceneObject* found = nullptr;
    for (std::size_t i = 0; i < panel.child_count(); ++i) {
        jr::SceneObject* c = panel.child(i);
        if (!c->active_self() || !c->get<jr::Button>()) continue;
        if (!name || c->name == name) found = c;
    }
    return found ? found : &panel;
}

} // namespace

jr::SceneObject* panel_button(ALL& all) {
    auto open = [](jr::UIGroup* g) { return g && g->object().active_in_hierarchy(); };
    if (all._ui_Help && all._ui_Help->active_in_hierarchy()) return all._ui_Help.get();
    if (open(all._cg_Finish.get())) return find_button(all._cg_Finish->object());
    if (open(all._cg_Again.get())) return find_button(all._cg_Again->object());
    if (open(all._cg_Select.get())) return find_button(all._cg_Select->object(), "Close");
    return nullptr;
}

jr::Vec2 button_point(jr::Scene& scene, jr::SceneObject& button, jr::Vec2 screen) {
    for (std::size_t i = 0; i < scene.root_count(); ++i) {
        jr::SceneObject* root = scene.root(i);
        auto* canvas = root->get<jr::Canvas>();
        if (!canvas || !button.is_descendant_of(*root)) continue;
        RectFinder finder(&button);
        jr::walk_ui(*canvas, screen, finder);
        if (finder.found) return finder.rect.centre();
    }
    return screen * 0.5f;
}

} // namespace bot
