#include "platform/ui/canvas.h"

#include <algorithm>
#include <array>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_walk.h"

namespace jr {
namespace {
class Picker final : public UIVisitor {
  public:
    explicit Picker(Vec2 p) : p_(p) {}
    void visit(const UINode& node) override {
        SceneObject& o = *node.object;
        const Image* image = o.get<Image>();
        if (node.rect.contains(p_) &&
            ((image && image->takes_pointer) || o.get<RawImage>() || o.get<Button>() || o.get<InputField>()))
            top = &o;
    }
    SceneObject* top = nullptr;

  private:
    Vec2 p_;
};
} // namespace

float Canvas::scale_for(Vec2 screen) {
    // A 1920 × 1080 screen gives min(1.78, 0.5625) = 0.5625; a negative size gives 0.
    return std::max(0.0f, std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight));
}

SceneObject* Canvas::top_at(Vec2 screen, Vec2 p) const {
    Picker picker(p);
    walk_ui(*this, screen, picker);
    return picker.top;
}

SceneObject* Canvas::pick(Vec2 screen, Vec2 p) const {
    for (SceneObject* o = top_at(screen, p); o; o = o == &object() ? nullptr : o->parent())
        if (o->get<Button>() || o->get<InputField>()) return o;
    return nullptr;
}

void Canvas::on_frame() {
    Input* in = scene().service<Input>();
    if (!in) return;
    const Vec2 screen(static_cast<float>(in->screen_width()), static_cast<float>(in->screen_height()));
    const Vec2 p = in->mouse_position();
    if (in->mouse_down()) {
        SceneObject* top = top_at(screen, p);
        // NOTE: every press that lands on the UI is the UI's, a button's, a field's or a bare panel's:
        // passed on, a hold on a panel ran and flew the runner below it, and a tap on a button threw it.
        if (top) in->claim_press();
        SceneObject* hit = pick(screen, p);
        InputField* field = hit ? hit->get<InputField>() : nullptr;
        InputField* focused = InputField::focused();
        if (focused && focused != field && focused->object().is_descendant_of(object()))
            InputField::end_edit();
        if (field) field->focus();
        Button* button = hit ? hit->get<Button>() : nullptr;
        if (button && button->interactable) {
            pressed_ = button;
            button->press();
        }
    }
    // Other fingers press no control, but one that goes down on the UI is not the game's either.
    std::array<int, Input::kMaxTouches> on_ui{};
    int n = 0;
    for (int i = 0; i < in->touch_count(); ++i) {
        const Touch& t = in->touch(i);
        if (t.phase == TouchPhase::Began && top_at(screen, t.position))
            on_ui[static_cast<std::size_t>(n++)] = t.id;
    }
    for (int k = 0; k < n; ++k) in->keep_touch(on_ui[static_cast<std::size_t>(k)]);
    if (in->mouse_up() || in->claimed_press_ended()) {
        Button* button = pressed_.get();
        pressed_ = nullptr;
        if (button) button->release(pick(screen, p) == &button->object());
    }
}

void Canvas::register_type(TypeRegistry& r) {
    r.add<Canvas>("Canvas").field("sort_order", &Canvas::sort_order);
}

} // namespace jr
