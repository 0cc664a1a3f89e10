// Cost of posing humanoid characters each frame, with a cross-fade always running.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/scene/scene.h"

namespace {

// The whole bone tree is built before the Animator goes onto its root, and the character starts in
// RunFwdLoop, the state that every second fade returns to.
jr::Animator& add_humanoid(jr::Scene& scene, const jr::ClipSet* set) {
    jr::SceneObject& root = scene.create("Character");
    // Each position is relative to the parent, so heights add up down the tree: Head ends at 0.9 +
    // 0.1 + 0.6 = 1.6 above the root.
    auto bone = [&](const char* name, jr::SceneObject& parent, jr::Vec3 at) -> jr::SceneObject& {
        jr::SceneObject& o = scene.create(name, &parent);
        o.transform().set_local_position(at);
        return o;
    };
    jr::SceneObject& hips = bone("Hips", root, {0, 0.9f, 0});
    jr::SceneObject& spine = bone("Spine", hips, {0, 0.1f, 0});
    bone("Head", spine, {0, 0.6f, 0});
    bone("ForearmL", bone("ArmL", spine, {-0.22f, 0.5f, 0}), {0, -0.3f, 0});
    bone("ForearmR", bone("ArmR", spine, {0.22f, 0.5f, 0}), {0, -0.3f, 0});
    bone("ShinL", bone("LegL", hips, {-0.1f, 0, 0}), {0, -0.45f, 0});
    bone("ShinR", bone("LegR", hips, {0.1f, 0, 0}), {0, -0.45f, 0});
    jr::Animator& anim = root.add<jr::Animator>();
    anim.clips = set;
    anim.state = "RunFwdLoop";
    return anim;
}

void BM_AnimatorFrame(benchmark::State& st) {
    jr::ClipLibrary::set_assets_dir(JETRUN_BUILD_DIR "/assets");
    const jr::Result<const jr::ClipSet*> got = jr::ClipLibrary::get("humanoid");
    if (!got) {
        st.SkipWithError(got.error().c_str());
        return;
    }
    const jr::ClipSet* set = got.value();
    jr::Scene scene;
    std::vector<jr::Animator*> anims;
    for (int i = 0; i < st.range(0); ++i) anims.push_back(&add_humanoid(scene, set));
    scene.frame(1 / 60.0f);
    int frame = 0;
    for (auto _ : st) {
        // A new fade every 30 frames keeps two or three states blending.
        if (++frame % 30 == 0)
            for (jr::Animator* a : anims) a->cross_fade(frame % 60 ? "Happy Idle" : "RunFwdLoop", 0.4f);
        scene.frame(1 / 60.0f);
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(1)->Arg(20);

} // namespace
