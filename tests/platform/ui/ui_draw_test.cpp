/*
 * Renders a small UI tree through a real GL context and reads back the centre pixel, so group
 * alpha and hiding are judged by what reaches the screen.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/gl_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace {

using jr::Vec3;

TEST(UIDraw, GroupAlphaMultipliesDownAndInactiveGroupsAreNotDrawn) {
    REQUIRE_GL();
    jr::Scene scene;
    scene.create("Camera").add<jr::Camera>().background = {0, 0, 0, 1};
    auto& canvas = scene.create("Canvas");
    canvas.add<jr::Canvas>();
    auto& outer = scene.create("Outer", &canvas);
    outer.add<jr::UIGroup>().alpha = 0.5f;
    auto& inner = scene.create("Inner", &outer);
    inner.add<jr::UIGroup>().alpha = 0.5f;
    auto& white = scene.create("White", &inner);
    white.add<jr::UIRect>().size = {600, 600};
    white.add<jr::Image>();

    jr::ImageRgba image = jr::test::draw(scene);
    const int cx = image.width / 2, cy = image.height / 2;
    // White at alpha 0.5 × 0.5 = 0.25 over the black background leaves a red channel of 0.25; a
    // group that ignored its parent would give 0.5.
    EXPECT_NEAR(jr::test::pixel(image, cx, cy).x, 0.25f, 0.01f);

    // With the group hidden its image goes too, and the centre falls back to the black background.
    inner.set_active(false);
    image = jr::test::draw(scene);
    EXPECT_LT(glm::length(jr::test::pixel(image, cx, cy)), 0.01f);
}

} // namespace
