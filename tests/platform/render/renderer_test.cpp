#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl_context.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "support/log_capture.h"

namespace {

using jr::Vec2;
using jr::Vec3;
using jr::test::pixel;

const jr::Color kSky{0.5f, 0.75f, 1.0f, 1};

// Straight-line distance between two colours: 0 when equal, about 1.73 between black and white.
float difference(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

// A camera 6 units behind the origin looking at it, and a sun.
class Draw : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        auto& cam_obj = scene.create("Camera");
        cam_obj.transform().set_position({0, 2, -6});
        // The rotation is built from a direction, target minus position: (0, -1.5, 6). The target
        // is half a unit above the origin, the height at which most meshes here are centred.
        cam_obj.transform().set_rotation(jr::look_rotation(Vec3(0, 0.5f, 0) - Vec3(0, 2, -6)));
        cam = &cam_obj.add<jr::Camera>();
        cam->background = kSky;
        scene.create("Sun").add<jr::Light>().transform().set_euler({50, -30, 0});
    }

    // Later edits to the material must show in the drawing, so the caller keeps it alive for as
    // long as the scene is drawn.
    jr::MeshRenderer& add_mesh(jr::Primitive p, Vec3 at, jr::Material* mat) {
        auto& o = scene.create("Mesh");
        o.transform().set_position(at);
        auto& r = o.add<jr::MeshRenderer>();
        r.mesh = p;
        r.material = mat;
        return r;
    }

    // Where a world point lands on the screen, in pixels with y up.
    Vec2 on_screen(Vec3 world) const {
        const glm::vec4 clip = cam->projection_matrix() * cam->view_matrix() * glm::vec4(world, 1);
        // Dividing by w gives coordinates from -1 to 1 across the view. The point must lie in
        // front of the camera: a negative w would mirror it to the opposite side.
        const Vec2 ndc = Vec2(clip) / clip.w;
        // Maps -1 to 0 and 1 to the full viewport size, so a point in the centre of view lands at
        // half the width and height.
        return (ndc * 0.5f + 0.5f) * Vec2(cam->viewport_width(), cam->viewport_height());
    }
    Vec3 at(const jr::ImageRgba& image, Vec3 world) const {
        const Vec2 p = on_screen(world);
        return pixel(image, int(p.x), int(p.y));
    }
    // Both images must have the same size, because the loops take their bounds from the first.
    // Differences up to 0.05 count as unchanged.
    int changed_pixels(const jr::ImageRgba& a, const jr::ImageRgba& b) const {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) n += difference(pixel(a, x, y), pixel(b, x, y)) > 0.05f;
        return n;
    }

    jr::Scene scene;
    jr::Camera* cam = nullptr;
};

TEST_F(Draw, SmallSceneShowsItsMeshesAndItsLabel) {
    jr::Material red("red"), blue("blue");
    red.color = {1, 0.3f, 0.3f, 1};
    blue.color = {0.3f, 0.5f, 1, 1};
    add_mesh(jr::Primitive::Box, {-1, 0.5f, 0}, &red);
    add_mesh(jr::Primitive::Sphere, {1, 0.5f, 0}, &blue);
    auto& canvas = scene.create("Canvas");
    canvas.add<jr::Canvas>();
    auto& label_obj = scene.create("Score", &canvas);
    auto& rect = label_obj.add<jr::UIRect>();
    rect.set_anchor({0.5f, 0.9f});
    rect.size = {600, 160};
    label_obj.add<jr::Label>().set_text("Score 42");

    const jr::ImageRgba image = jr::test::draw(scene);
    ASSERT_EQ(image.width, jr::test::gl().window->width());
    ASSERT_EQ(image.height, jr::test::gl().window->height());
    // A corner pixel that neither mesh nor label reaches serves as the sky reference for the
    // checks below.
    const Vec3 sky = pixel(image, 2, 2);
    EXPECT_LT(difference(sky, Vec3(kSky)), 0.02f);
    // Both materials are lit, so their exact shades depend on the sun. The checks only ask that
    // each differs from the sky and keeps its dominant channel.
    const Vec3 box = at(image, {-1, 0.5f, 0}), ball = at(image, {1, 0.5f, 0});
    EXPECT_GT(difference(box, sky), 0.3f);
    EXPECT_GT(difference(ball, sky), 0.3f);
    EXPECT_GT(box.x, box.z);   // red
    EXPECT_GT(ball.z, ball.x); // blue

    // The label's rectangle: 300 × 80 pixels round (0.5, 0.9) of the screen at this canvas scale.
    const float scale = jr::Canvas::scale_for({float(image.width), float(image.height)});
    const Vec2 centre(image.width * 0.5f, image.height * 0.9f), half = Vec2(300, 80) * scale;
    int inked = 0, total = 0;
    for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y)
        for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x, ++total)
            inked += difference(pixel(image, x, y), sky) > 0.1f;
    // Glyphs cover only part of their rectangle, so a twentieth is enough: at a scale of 1 that is
    // 4800 of 600 × 160 = 96000 pixels.
    EXPECT_GT(inked, total / 20) << inked << " of " << total << " pixels differ from the sky";
}

TEST_F(Draw, SharedMaterialChangeShowsOnEveryRendererThatUsesIt) {
    jr::Material shared("shared");
    shared.color = {1, 0, 0, 1};
    shared.unlit = true;
    add_mesh(jr::Primitive::Box, {-1, 0.5f, 0}, &shared);
    jr::MeshRenderer& right = add_mesh(jr::Primitive::Box, {1, 0.5f, 0}, &shared);

    // Changed after both renderers were given the material, and neither is told about it.
    shared.color = {0, 0, 1, 1};
    jr::ImageRgba image = jr::test::draw(scene);
    EXPECT_LT(difference(at(image, {-1, 0.5f, 0}), Vec3(0, 0, 1)), 0.05f);
    EXPECT_LT(difference(at(image, {1, 0.5f, 0}), Vec3(0, 0, 1)), 0.05f);

    // A renderer's own material parts from the shared one: only that renderer changes.
    right.own_material().color = {0, 1, 0, 1};
    shared.set_color("_TintColor", {1, 1, 0, 1}); // tint multiplies the main colour
    // White times the yellow tint gives (1, 1, 0) on the left box. The right one must stay green,
    // untouched by either edit.
    shared.color = {1, 1, 1, 1};
    image = jr::test::draw(scene);
    EXPECT_LT(difference(at(image, {-1, 0.5f, 0}), Vec3(1, 1, 0)), 0.05f);
    EXPECT_LT(difference(at(image, {1, 0.5f, 0}), Vec3(0, 1, 0)), 0.05f);
}

TEST_F(Draw, OnlyOutsideFacesAreDrawn) {
    // From inside a closed box nothing faces the camera; a flat quad shows from both sides.
    jr::Material red("red");
    red.color = {1, 0, 0, 1};
    red.unlit = true;
    jr::MeshRenderer& room = add_mesh(jr::Primitive::Box, cam->transform().position(), &red);
    // The unit box becomes 4 units wide around the camera, so its walls stand 2 units away on each
    // axis.
    room.transform().set_local_scale(Vec3(4));
    jr::ImageRgba image = jr::test::draw(scene);
    EXPECT_LT(difference(pixel(image, image.width / 2, image.height / 2), Vec3(kSky)), 0.02f);

    room.mesh = jr::Primitive::Quad;
    for (float yaw : {0.0f, 180.0f}) {
        // One unit straight ahead, and still scaled by 4, the quad covers the centre of the view.
        // The two yaw values turn one side and then the other to the camera.
        room.transform().set_position(cam->transform().position() + cam->transform().forward());
        room.transform().set_rotation(cam->transform().rotation() * jr::from_euler({0, yaw, 0}));
        image = jr::test::draw(scene);
        EXPECT_LT(difference(pixel(image, image.width / 2, image.height / 2), Vec3(1, 0, 0)), 0.02f) << yaw;
    }
}

TEST_F(Draw, MaterialAlphaFadesAndNegativeAlphaHides) {
    struct Case {
        float alpha;
        float sky_share; // how much of the background shows through
    };
    // White glass over black makes the red channel equal to the glass's share: alpha 0.5 gives 0.5
    // × 1 + 0.5 × 0 = 0.5. A negative alpha must leave the background as it is, just like 0.
    for (const Case c : {Case{1, 0}, Case{0.5f, 0.5f}, Case{0, 1}, Case{-0.15f, 1}}) {
        // A scene of its own for each case keeps the fixture's camera and sky out of the picture.
        jr::Scene s;
        auto& cam_obj = s.create("Camera");
        cam_obj.transform().set_position({0, 0, -3});
        cam_obj.add<jr::Camera>().background = {0, 0, 0, 1};
        jr::Material glass("glass");
        glass.color = {1, 1, 1, c.alpha};
        glass.unlit = glass.transparent = true;
        auto& o = s.create("Glass");
        o.add<jr::MeshRenderer>().material = &glass;
        const jr::ImageRgba image = jr::test::draw(s);
        const Vec3 centre = pixel(image, image.width / 2, image.height / 2);
        EXPECT_NEAR(centre.x, 1 - c.sky_share, 0.02f) << "alpha " << c.alpha;
    }
}

TEST_F(Draw, NearFadeShrinksWhatComesCloseToTheEye) {
    // A box on the camera's axis, with and without a near fade of 5 units (gone at 3).
    struct Case {
        float distance;
        const char* expect; // "whole", "smaller" or "gone"
    };
    auto red_pixels = [&](float distance, float fade) {
        jr::Material red("red");
        red.color = {1, 0, 0, 1};
        red.unlit = true;
        red.near_fade = fade;
        jr::Scene s;
        auto& cam_obj = s.create("Camera");
        cam_obj.add<jr::Camera>().background = {0, 0, 0, 1};
        auto& o = s.create("Box");
        o.transform().set_position({0, 0, distance});
        o.transform().set_local_scale(Vec3(0.5f));
        o.add<jr::MeshRenderer>().material = &red;
        const jr::ImageRgba image = jr::test::draw(s);
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += pixel(image, x, y).x > 0.5f;
        return n;
    };
    for (const Case c : {Case{8, "whole"}, Case{5.5f, "whole"}, Case{4, "smaller"}, Case{3.2f, "smaller"},
                         Case{2.9f, "gone"}, Case{1, "gone"}}) {
        SCOPED_TRACE(c.distance);
        const int plain = red_pixels(c.distance, 0), faded = red_pixels(c.distance, 5);
        ASSERT_GT(plain, 0);
        const std::string expect = c.expect;
        if (expect == "whole") {
            EXPECT_EQ(faded, plain);
        } else if (expect == "smaller") {
            EXPECT_GT(faded, 0);
            EXPECT_LT(faded, plain);
        } else {
            EXPECT_EQ(faded, 0);
        }
    }
}

TEST_F(Draw, MissingTextureDrawsWhiteWithOneWarning) {
    jr::Material plain("plain"), textured("textured");
    plain.unlit = textured.unlit = true;
    textured.texture = "no_such_texture";
    add_mesh(jr::Primitive::Box, {-1, 0.5f, 0}, &plain);
    add_mesh(jr::Primitive::Box, {1, 0.5f, 0}, &textured);
    jr::test::LogCapture log;
    // The first of two draws: the texture is missing in both, but the warning may appear only
    // once.
    jr::test::draw(scene);
    const jr::ImageRgba image = jr::test::draw(scene);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("no_such_texture"), std::string::npos) << log.warnings[0];
    EXPECT_LT(difference(at(image, {1, 0.5f, 0}), Vec3(1)), 0.02f);
}

TEST_F(Draw, BlendShapeZeroSwellsTheSkinnedPart) {
    jr::Material mat("m");
    auto& o = scene.create("Body");
    o.transform().set_position({0, 0.5f, 0});
    o.transform().set_local_scale(Vec3(0.5f));
    auto& skin = o.add<jr::SkinnedMeshRenderer>();
    skin.mesh = jr::Primitive::Sphere;
    skin.material = &mat;
    // In local units, so the object's scale of 0.5 applies: the radius grows from 0.5 × 0.5 = 0.25
    // by another 0.5 × 0.5 at full weight.
    skin.inflate_amount = 0.5f;

    // Hiding the body gives a reference image that differs from the later ones only by the body
    // itself. It must be active again before they are drawn.
    const jr::ImageRgba background = [&] {
        o.set_active(false);
        jr::ImageRgba b = jr::test::draw(scene);
        o.set_active(true);
        return b;
    }();
    const int at_zero = changed_pixels(jr::test::draw(scene), background);
    skin.set_blend_shape_weight(0, 100);
    const int at_full = changed_pixels(jr::test::draw(scene), background);
    // Radius 0.25 grows to 0.5: about four times the area.
    EXPECT_GT(at_zero, 0);
    // Area goes with the square of the radius, (0.5 / 0.25)² = 4. The tolerance leaves room for
    // perspective and for partly covered edge pixels.
    EXPECT_NEAR(float(at_full) / float(at_zero), 4.0f, 0.6f);
    EXPECT_EQ(skin.blend_shape_weight(0), 100);
    skin.set_blend_shape_weight(3, 50); // a shape the part does not have
    EXPECT_EQ(skin.blend_shape_weight(3), 0);
}

TEST_F(Draw, TextMeshFacesACameraItIsTurnedLike) {
    auto& popup = scene.create("Popup");
    popup.transform().set_position({0, 0.5f, 0});
    auto& text = popup.add<jr::TextMesh>();
    text.character_size = 1;
    text.set_text("");
    // Drawn with the text component present but empty, so the counts below come from the glyphs
    // alone.
    const jr::ImageRgba blank = jr::test::draw(scene);
    text.set_text("+10");
    popup.transform().set_rotation(cam->transform().rotation());
    const int facing = changed_pixels(jr::test::draw(scene), blank);
    // Edge on, it nearly vanishes.
    popup.transform().set_rotation(cam->transform().rotation() * jr::from_euler({0, 90, 0}));
    const int edge_on = changed_pixels(jr::test::draw(scene), blank);
    EXPECT_GT(facing, 1000);
    EXPECT_LT(edge_on, facing / 10);
}

} // namespace
