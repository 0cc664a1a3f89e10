#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "recorder.h"

namespace {

// A behaviour with references inside and outside its template.
class Linker : public jr::Behaviour {
  public:
    jr::Ref<jr::SceneObject> _trn_Child;
    jr::Ref<jr::SceneObject> _trn_Outside;
    jr::Ref<Linker> _peer;
    float _f_Value = 0;
    std::vector<jr::Ref<jr::SceneObject>> _list;
    // Counts on_create calls: 0 shows that an object never started, 1 that it started exactly
    // once.
    int created = 0;
    void on_create() override { ++created; }
};

class Templates : public ::testing::Test {
  protected:
    void SetUp() override {
        jr::TypeRegistry::instance()
            .add<Linker>("Linker")
            .field("_trn_Child", &Linker::_trn_Child)
            .field("_trn_Outside", &Linker::_trn_Outside)
            .field("_peer", &Linker::_peer)
            .field("_f_Value", &Linker::_f_Value)
            .field("_list", &Linker::_list);
    }
    jr::Scene scene;
};

TEST_F(Templates, CopyRemapsReferencesInsideAndKeepsOutside) {
    auto& outside = scene.create("outside");
    auto tmpl_owner = std::make_unique<jr::SceneObject>(scene, "T");
    jr::SceneObject& t = scene.add_template(std::move(tmpl_owner));
    auto& child = scene.create("child");
    // Passing false keeps the local placement as it is, so the position set next is relative to
    // the template root.
    child.set_parent(&t, false);
    child.transform().set_local_position({1, 2, 3});
    child.set_layer(2);
    auto& grand = scene.create("grand");
    grand.set_parent(&child, false);
    grand.set_active(false);
    auto& l = t.add<Linker>();
    auto& l2 = child.add<Linker>();
    l._trn_Child = &grand;
    l._trn_Outside = &outside;
    l._peer = &l2;
    l._f_Value = 4.5f;
    // The list mixes an inside and an outside target, so remapping has to be decided per element
    // rather than per field.
    l._list = {&child, &outside};
    EXPECT_EQ(l.created, 0) << "a template never runs";

    // The yaw of 90° takes the child's offset (1,2,3) to (3,2,-1), and adding the root position
    // (0,0,10) gives (3,2,9).
    auto& copy = scene.instantiate(t, {0, 0, 10}, jr::from_euler({0, 90, 0}), nullptr);
    auto* cl = copy.get<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->created, 1);
    jr::SceneObject* cchild = copy.child(0);
    ASSERT_NE(cchild, nullptr);
    // The expected target is found by walking the copy's own children, which proves that the
    // reference left the template's grandchild for its counterpart.
    EXPECT_EQ(cl->_trn_Child.get(), cchild->child(0));
    EXPECT_FALSE(cchild->child(0)->active_self());
    EXPECT_EQ(cl->_trn_Outside.get(), &outside);
    EXPECT_EQ(cl->_peer.get(), cchild->get<Linker>());
    EXPECT_EQ(cl->_list[0].get(), cchild);
    EXPECT_EQ(cl->_list[1].get(), &outside);
    EXPECT_FLOAT_EQ(cl->_f_Value, 4.5f);
    EXPECT_EQ(cchild->layer(), 2);
    EXPECT_NEAR(cchild->transform().position().x, 3, 1e-5); // (1,2,3) turned 90° about y
    EXPECT_NEAR(cchild->transform().position().z, 9, 1e-5);
    EXPECT_EQ(cchild->get<Linker>()->created, 1);
}

TEST_F(Templates, RefsReadNullAfterDestroyAndNeverDangle) {
    auto& a = scene.create("a");
    auto& l = a.add<Linker>();
    jr::Ref<jr::SceneObject> ra(&a);
    jr::Ref<Linker> rl(&l);
    // Converting to a base-class handle must keep the link to the object's lifetime, so this one
    // has to go null with the other two.
    jr::Ref<jr::Behaviour> as_base = rl;
    scene.destroy(a);
    scene.frame(0.01f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rl);
    EXPECT_FALSE(as_base);
    // The freed slot is reused by a new object; the old handles stay null.
    auto& b = scene.create("b");
    (void)b;
    EXPECT_FALSE(ra);
    EXPECT_EQ(jr::Ref<jr::SceneObject>(), nullptr);
}

TEST_F(Templates, TransformEulerConventions) {
    struct Case {
        jr::Vec3 euler;
        jr::Vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},              // positive yaw turns +z toward +x
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}}, // positive x pitches +z down
        {{0, 0, 90}, {0, 0, 1}},
    };
    auto& o = scene.create("o");
    for (const Case& c : cases) {
        o.transform().set_euler(c.euler);
        const jr::Vec3 f = o.transform().forward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-5);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
        const jr::Vec3 back = o.transform().euler();
        EXPECT_NEAR(back.x, c.euler.x, 1e-3);
        EXPECT_NEAR(back.y, c.euler.y, 1e-3);
        EXPECT_NEAR(back.z, c.euler.z, 1e-3);
    }
    o.transform().set_euler({-10, -90, 370});
    const jr::Vec3 e = o.transform().euler();
    EXPECT_NEAR(e.x, 350, 1e-3);
    EXPECT_NEAR(e.y, 270, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(Templates, ParentingKeepsWorldPlacement) {
    auto& p = scene.create("p");
    p.transform().set_position({0, 0, 5});
    p.transform().set_local_scale({2, 2, 2});
    auto& c = scene.create("c");
    c.transform().set_position({1, 0, 5});
    // Without the second argument the world placement is kept and the local one recomputed: x is
    // (1 - 0) / 2 = 0.5 under a parent scaled by 2.
    c.set_parent(&p);
    EXPECT_NEAR(c.transform().local_position().x, 0.5f, 1e-6);
    EXPECT_NEAR(c.transform().position().x, 1, 1e-6);
    EXPECT_EQ(scene.find("p/c"), &c);
}

} // namespace
