/*
 * Checks UI layout without drawing anything. The first tests call the rectangle and canvas
 * arithmetic directly with worked numbers. The others build a tree under a canvas, change it, and
 * let a walk report each visited object's rectangle, alpha and scale to a recording visitor. Each
 * walk computes its results afresh, so a test can change the tree and walk again within the same
 * scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_walk.h"

namespace {

using jr::Rect;
using jr::Vec2;

// Compares corners by distance, within a thousandth of a unit, because the expected values pass
// through float anchors and scales.
void expect_rect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_LT(glm::length(r.min - min), 1e-3f) << r.min.x << " " << r.min.y;
    EXPECT_LT(glm::length(r.max - max), 1e-3f) << r.max.x << " " << r.max.y;
}

TEST(UIRect, ResolvesInsideItsParent) {
    struct Case {
        const char* what;
        Vec2 anchor_min, anchor_max, pivot, position, size;
        Rect parent;
        float scale;
        Vec2 min, max;
    };
    const Rect screen{{0, 0}, {1080, 1920}};
    // The anchors mark out a span of the parent and size is added to that span, so a negative size
    // leaves a margin: 1080 - 40 = 1040 wide, centred from 20 to 1060. Position moves the pivot:
    // the corner box has its top right at 1080 - 10, 1920 - 20. Scale affects position and size
    // but not the parent's rectangle: 100 + 10 × 0.5 = 105, then 100 × 0.5 = 50 more gives 155.
    const Case cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         screen,
         1,
         {440, 910},
         {640, 1010}},
        {"top-right corner, moved in",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         screen,
         1,
         {970, 1850},
         {1070, 1900}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         screen,
         1,
         {20, 20},
         {1060, 1900}},
        {"stretched across, fixed height",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         screen,
         1,
         {0, 1800},
         {1080, 1920}},
        {"inside a parent, at half scale",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {100, 100},
         {{100, 200}, {500, 600}},
         0.5f,
         {105, 205},
         {155, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jr::Scene scene;
        auto& r = scene.create("UI").add<jr::UIRect>();
        r.anchor_min = c.anchor_min;
        r.anchor_max = c.anchor_max;
        r.pivot = c.pivot;
        r.position = c.position;
        r.size = c.size;
        expect_rect(r.resolve(c.parent, c.scale), c.min, c.max);
    }
}

TEST(Canvas, ScalesTheReferenceScreenKeepingItsAspect) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920, so the whole reference screen
    // fits. A 1920 x 1080 screen gives min(1.78, 0.5625) = 0.5625, and an empty screen gives 0.
    for (const Case c :
         {Case{{540, 960}, 0.5f}, Case{{1080, 2340}, 1}, Case{{1920, 1080}, 0.5625f}, Case{{0, 0}, 0}})
        EXPECT_FLOAT_EQ(jr::Canvas::scale_for(c.screen), c.scale) << c.screen.x << " x " << c.screen.y;
}

// Records what a walk visits.
class Seen final : public jr::UIVisitor {
  public:
    // Keyed by name, so objects in one test need different names; a second visit to the same name
    // would replace the first record.
    void visit(const jr::UINode& n) override { nodes[n.object->name] = n; }
    std::map<std::string, jr::UINode> nodes;
};

// The members are initialised in declaration order: the scene must come first, then the root
// object, then the canvas added to it.
class UIWalk : public ::testing::Test {
  protected:
    jr::SceneObject& child(const char* name, jr::SceneObject& parent) {
        auto& o = scene.create(name, &parent);
        o.add<jr::UIRect>().size = {400, 200};
        return o;
    }
    // The screen equals the reference size, so the canvas scale is 1 and the expected rectangles
    // are in plain layout units.
    Seen walk() {
        Seen seen;
        jr::walk_ui(canvas, {1080, 1920}, seen);
        return seen;
    }
    jr::Scene scene;
    jr::SceneObject& root = scene.create("Canvas");
    jr::Canvas& canvas = root.add<jr::Canvas>();
};

TEST_F(UIWalk, GroupAlphaMultipliesDownAndInactiveObjectsAreLeftOut) {
    auto& outer = child("Outer", root);
    outer.add<jr::UIGroup>().alpha = 0.5f;
    auto& inner = child("Inner", outer);
    inner.add<jr::UIGroup>().alpha = 0.5f;
    child("Leaf", inner);
    auto& hidden = child("Hidden", outer);
    // This object stays active itself; it is left out only because its parent is hidden.
    child("UnderHidden", hidden);
    hidden.set_active(false);
    auto& bright = child("Bright", root);
    bright.add<jr::UIGroup>().alpha = 3; // clamped

    const Seen seen = walk();
    EXPECT_FLOAT_EQ(seen.nodes.at("Outer").alpha, 0.5f);
    EXPECT_FLOAT_EQ(seen.nodes.at("Inner").alpha, 0.25f);
    // Leaf has no group of its own and takes over the 0.25 that reached Inner.
    EXPECT_FLOAT_EQ(seen.nodes.at("Leaf").alpha, 0.25f);
    EXPECT_FLOAT_EQ(seen.nodes.at("Bright").alpha, 1);
    EXPECT_EQ(seen.nodes.count("Hidden"), 0u);
    EXPECT_EQ(seen.nodes.count("UnderHidden"), 0u);

    // Switching off the canvas object ends the walk before it visits anything.
    root.set_active(false);
    EXPECT_TRUE(walk().nodes.empty());
}

TEST_F(UIWalk, LocalScaleScalesAnObjectAndItsChildrenAboutItsPivot) {
    // A progress bar: its fill's x scale is the progress, growing from the left end.
    auto& bar = child("Bar", root);
    // Centred on 540, 960, the bar spans x 140 to 940 and y 940 to 980.
    bar.get<jr::UIRect>()->size = {800, 40};
    auto& fill = child("Fill", bar);
    auto& fr = *fill.get<jr::UIRect>();
    fr.anchor_min = {0, 0};
    fr.anchor_max = {1, 1};
    // The pivot on the left edge keeps that edge in place while the width shrinks.
    fr.pivot = {0, 0.5f};
    fr.size = {0, 0};
    auto& tip = child("Tip", fill);
    auto& tr = *tip.get<jr::UIRect>();
    tr.set_anchor({1, 0.5f});
    tr.size = {40, 40};

    // A quarter of 800 is 200, so the fill runs from x 140 to 340. The tip's centre is anchored at
    // 340, and its width becomes 40 × 0.25 = 10.
    fill.transform().set_local_scale({0.25f, 1, 1});
    const Seen seen = walk();
    expect_rect(seen.nodes.at("Fill").rect, {140, 940}, {340, 980});
    // The child is squeezed with it and sits at the fill's new right end.
    expect_rect(seen.nodes.at("Tip").rect, {335, 940}, {345, 980});
    // The node carries a single scale, which takes the squeezed 0.25 here although the tip keeps
    // its full height of 40.
    EXPECT_FLOAT_EQ(seen.nodes.at("Tip").scale, 0.25f);

    // At zero progress the fill is still visited, with no width; at() would throw if the walk had
    // dropped it.
    fill.transform().set_local_scale({0, 1, 1});
    EXPECT_FLOAT_EQ(walk().nodes.at("Fill").rect.size().x, 0);
}

TEST_F(UIWalk, PlaceholderShowsOnlyWhileTheFieldIsEmpty) {
    auto& field_obj = child("Field", root);
    auto& field = field_obj.add<jr::InputField>();
    child("Placeholder", field_obj).add<jr::Label>().set_text("1 - 12");
    child("Caret", field_obj);
    // The field takes its placeholder from the label on its child, without being told which one it
    // is.
    EXPECT_EQ(field.placeholder(), field_obj.child(0)->get<jr::Label>());
    EXPECT_EQ(walk().nodes.count("Placeholder"), 1u);
    field.set_text("7");
    const Seen seen = walk();
    EXPECT_EQ(seen.nodes.count("Placeholder"), 0u);
    EXPECT_EQ(seen.nodes.count("Caret"), 1u);
}

} // namespace
