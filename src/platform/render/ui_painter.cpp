/*
 * Turns the components on one UI node's object into quads in a SpriteBatch, which must already
 * have been given its matrix. visit() adds the box, raw image, label and input text in that order,
 * and as the batch keeps its order, later ones cover earlier ones. Sizes are multiplied by the
 * node's scale and opacity by its alpha.
 */
#include "platform/render/ui_painter.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"

namespace jr {
namespace {
constexpr float kPressedShade = 0.86f;

// Pressing darkens only the colour: white on a pressed node with alpha 0.5 becomes (0.86, 0.86,
// 0.86, 0.5).
Color faded(Color c, const UINode& node) {
    if (node.pressed) c = Color(Vec3(c) * kPressedShade, c.w);
    c.w *= node.alpha;
    return c;
}
} // namespace

void UIPainter::visit(const UINode& node) {
    if (node.alpha <= 0) return;
    SceneObject& o = *node.object;
    const Rect& r = node.rect;
    if (const Image* image = o.get<Image>()) {
        const float radius = image->corner_radius * node.scale;
        if (image->shadow) {
            // The y axis points up, so the shadow falls downwards. At scale 1 it reaches 10 units
            // below the box and 2 past each side, and its radius grows by the same 2 to keep the
            // corners parallel.
            const Vec2 drop(0, -8 * node.scale), grow(2 * node.scale);
            batch_.rect(r.min + drop - grow, r.max + drop + grow,
                        Color(0.05f, 0.08f, 0.2f, 0.22f * image->color.w * node.alpha), radius + grow.x,
                        14 * node.scale);
        }
        batch_.rect(r.min, r.max, faded(image->color, node), radius);
    }
    if (const RawImage* raw = o.get<RawImage>()) {
        const UVRect& uv = raw->uv_rect;
        batch_.image(textures_.get(raw->texture), r.min, r.max, {uv.x, uv.y}, {uv.x + uv.w, uv.y + uv.h},
                     faded(raw->color, node));
    }
    if (const Label* label = o.get<Label>())
        label_text(node, label->text(), label->font_size, label->align, label->color, label->shadow,
                   label->outline);
    if (const InputField* field = o.get<InputField>(); field && !field->text().empty())
        label_text(node, field->text(), field->font_size, field->align, field->color, Color(0), Color(0));
}

void UIPainter::label_text(const UINode& node, const std::string& text, float size, TextAlign align,
                           Color color, Color shadow, Color outline) {
    const float px = size * node.scale;
    if (text.empty() || px < 1) return;
    const Rect& r = node.rect;
    const float x = align == TextAlign::Left ? r.min.x : align == TextAlign::Center ? r.centre().x : r.max.x;
    const Vec2 at(x, r.centre().y);
    // Shadow and outline go first so that the letters end up on top. At 100 px the shadow sits 3
    // to the right and 6 down.
    if (shadow.w > 0)
        batch_.text(font_, font_texture_, text, at + Vec2(px * 0.03f, -px * 0.06f), px, align,
                    faded(shadow, node), font_.field_at(px * 0.04f, px), 0.06f);
    if (outline.w > 0)
        batch_.text(font_, font_texture_, text, at, px, align, faded(outline, node),
                    font_.field_at(px * 0.07f, px));
    batch_.text(font_, font_texture_, text, at, px, align, faded(color, node), FontAtlas::kEdge);
}

} // namespace jr
