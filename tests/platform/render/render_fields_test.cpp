#include <gtest/gtest.h>

#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_types.h"

namespace {

class NoReferences final : public jr::RefResolver {
  public:
    jr::Result<jr::SceneObject*> object(std::string_view) const override {
        return jr::Error{"no objects here"};
    }
    jr::Result<jr::Object*> asset(std::string_view, const std::type_info&) const override {
        return jr::Error{"no assets here"};
    }
};

class RenderFields : public ::testing::Test {
  protected:
    void SetUp() override {
        jr::register_render_types(jr::TypeRegistry::instance());
        jr::register_ui_types(jr::TypeRegistry::instance());
        jr::TypeRegistry::instance().bind("test.fields", [](const nlohmann::json&) {});
    }
    // Loads one field of a fresh component of `type`; returns the error text.
    std::string load(const char* type, const char* field, const nlohmann::json& value) {
        const jr::ComponentType* t = jr::TypeRegistry::instance().find(type);
        if (!t) return std::string("no type ") + type;
        const jr::Field* f = t->find_field(field);
        if (!f) return std::string("no field ") + field;
        made = t->create();
        return f->load(*made, value, NoReferences{}).error();
    }
    std::unique_ptr<jr::Component> made;
};

TEST_F(RenderFields, ContentValuesAreCheckedWithAClearMessage) {
    struct Case {
        const char* type;
        const char* field;
        nlohmann::json value;
        const char* error; // empty: accepted
    };
    // Braces decide the JSON kind: {{"level", 3}} becomes an object with one key, while {0, 0, 8,
    // 16} becomes an array of four numbers.
    const Case cases[] = {
        {"MeshRenderer", "mesh", "torus", ""},
        {"MeshRenderer", "mesh", "pyramid", "unknown mesh \"pyramid\" (expected one of \"box\", \"sphere\""},
        {"SkinnedMeshRenderer", "mesh", 3, "expected a mesh name"},
        {"TextMesh", "align", "right", ""},
        {"Label", "align", "middle", "expected \"left\", \"center\" or \"right\", got \"middle\""},
        {"Button", "on_click", "test.fields", ""},
        {"Button", "on_click", "ALL.fn_Nothing", "no game operation named \"ALL.fn_Nothing\""},
        {"Button", "argument", {{"level", 3}}, ""},
        {"RawImage", "uv_rect", {0, 0, 8, 16}, ""},
        {"RawImage", "uv_rect", {8, 16}, "expected an array of 4 numbers"},
        {"Camera", "far", "far", "expected a number"},
    };
    for (const Case& c : cases) {
        const std::string error = load(c.type, c.field, c.value);
        // An empty expectation demands exactly no error. Otherwise the text need only occur
        // somewhere in the message, which is why the "pyramid" entry can stop after the first two
        // mesh names.
        if (*c.error == 0)
            EXPECT_EQ(error, "") << c.type << "." << c.field;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.type << "." << c.field << ": " << error;
    }
}

TEST_F(RenderFields, CopiesOfATemplateKeepWhatWasAuthored) {
    jr::Scene scene;
    auto& tmpl = scene.create("Popup");
    // Deactivated before any component is added, so the template's components are filled in on a
    // sleeping object.
    tmpl.set_active(false);
    auto& text = tmpl.add<jr::TextMesh>();
    text.set_text("+1");
    text.character_size = 0.7f;
    auto& skin = tmpl.add<jr::SkinnedMeshRenderer>();
    skin.mesh = jr::Primitive::Capsule;
    skin.set_enabled(false);
    skin.set_blend_shape_weight(0, 40);
    auto& label = tmpl.add<jr::Label>();
    label.set_text("Level 1");
    label.align = jr::TextAlign::Left;
    auto& button = tmpl.add<jr::Button>();
    button.on_click.name = "test.fields";
    button.argument = 3;

    // The values set above span plain members, setter-backed state, the enabled flag and a blend
    // shape weight, so a copy that skips one of these kinds fails below.
    jr::SceneObject& copy = scene.instantiate(tmpl);
    EXPECT_EQ(copy.get<jr::TextMesh>()->text(), "+1");
    EXPECT_FLOAT_EQ(copy.get<jr::TextMesh>()->character_size, 0.7f);
    EXPECT_EQ(copy.get<jr::SkinnedMeshRenderer>()->mesh, jr::Primitive::Capsule);
    EXPECT_FALSE(copy.get<jr::SkinnedMeshRenderer>()->enabled());
    EXPECT_FLOAT_EQ(copy.get<jr::SkinnedMeshRenderer>()->blend_shape_weight(0), 40);
    EXPECT_EQ(copy.get<jr::Label>()->text(), "Level 1");
    EXPECT_EQ(copy.get<jr::Label>()->align, jr::TextAlign::Left);
    EXPECT_EQ(copy.get<jr::Button>()->on_click.name, "test.fields");
    EXPECT_EQ(copy.get<jr::Button>()->argument, 3);
}

} // namespace
