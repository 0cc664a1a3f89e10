/*
 * Walks the tree depth first, handing Frame and UINode down by value, so what an object changes
 * reaches its descendants but not its siblings. Child boxes are resolved in unscaled layout space,
 * and gain and shift map them to the screen just before the visit.
 */
#include "platform/ui/ui_walk.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace jr {
namespace {
// Layout happens in unscaled screen pixels; `gain` and `shift` carry the objects' scales from there
// to the screen (screen = layout × gain + shift).
struct Frame {
    Rect layout;
    Vec2 gain{1, 1}, shift{0, 0};
    float canvas_scale = 1;
};

void walk(SceneObject& obj, Frame frame, UINode node, UIVisitor& visitor) {
    const Vec3 s = obj.transform().local_scale();
    if (s.x != 1 || s.y != 1) {
        const UIRect* r = obj.get<UIRect>();
        const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
        const Vec2 at = frame.layout.min + frame.layout.size() * pivot;
        // p → at + (p − at) × s, then the frame's own mapping.
        frame.shift += (at - at * Vec2(s.x, s.y)) * frame.gain;
        // Shift is updated first because it needs the parent's gain. A box from 0 to 100 with
        // pivot 0.5 and scale 0.5 gets shift 25 and gain 0.5, so it maps to 25..75.
        frame.gain *= Vec2(s.x, s.y);
    }
    const Vec2 a = frame.layout.min * frame.gain + frame.shift,
               b = frame.layout.max * frame.gain + frame.shift;
    node.object = &obj;
    // A negative scale swaps the corners; min and max put them back in order.
    node.rect = {glm::min(a, b), glm::max(a, b)};
    node.scale = frame.canvas_scale * std::min(std::abs(frame.gain.x), std::abs(frame.gain.y));
    if (auto* g = obj.get<UIGroup>()) node.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    if (auto* button = obj.get<Button>()) node.pressed = node.pressed || button->pressed();
    visitor.visit(node);
    const InputField* field = obj.get<InputField>();
    for (std::size_t i = 0; i < obj.child_count(); ++i) {
        SceneObject& child = *obj.child(i);
        // The placeholder is known only by being child 0, so child order matters.
        if (!child.active_self() || (i == 0 && field && !field->text().empty())) continue;
        Frame next = frame;
        // A child without a UIRect keeps its parent's layout box.
        if (auto* r = child.get<UIRect>()) next.layout = r->resolve(frame.layout, frame.canvas_scale);
        walk(child, next, node, visitor);
    }
}
} // namespace

void walk_ui(const Canvas& canvas, Vec2 screen, UIVisitor& visitor) {
    SceneObject& root = canvas.object();
    // Checks the root's ancestors once; below it, each child's own flag is enough.
    if (!root.active_in_hierarchy()) return;
    Frame frame;
    frame.layout = {{0, 0}, screen};
    frame.canvas_scale = Canvas::scale_for(screen);
    walk(root, frame, UINode{}, visitor);
}

} // namespace jr
