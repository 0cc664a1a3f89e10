#include <fstream>

#include <gtest/gtest.h>

#include "platform/anim/clip_library.h"
#include "support/temp_dir.h"

namespace {

// Wraps the body of one clip into a whole set with bones A and B, so a case only spells out the
// part it is about.
std::string set_text(const std::string& clip_body) {
    return R"({"bones": ["A", "B"], "clips": {"Wave": )" + clip_body + "}}";
}

TEST(ClipSet, ParsesBonesClipsAndTracks) {
    auto parsed = jr::ClipSet::parse(set_text(R"({"loop": true, "length": 2, "root_speed": 3,
        "rotation": {"B": [[0, 1, 2, 3], [1, 4, 5, 6]]}, "position": {"A": [[0.5, 0, 1, 0]]}})"),
                                     "test");
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& set = parsed.value();
    EXPECT_EQ(set->name(), "test");
    EXPECT_EQ(set->bones(), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(set->find("Wave"), 0);
    EXPECT_EQ(set->find("wave"), -1);
    const jr::Clip& c = set->clips()[0];
    EXPECT_TRUE(c.loop);
    EXPECT_EQ(c.length, 2);
    EXPECT_EQ(c.root_speed, 3);
    ASSERT_EQ(c.bones.size(), 2u);
    EXPECT_TRUE(c.bones[0].rotation.empty());
    EXPECT_EQ(c.bones[0].position.keys.size(), 1u);
    EXPECT_EQ(c.bones[1].rotation.keys[1].value, jr::Vec3(4, 5, 6));
}

TEST(ClipSet, BrokenClipsNameTheClipTrackAndKey) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {set_text(R"({"length": 1, "rotation": {"C": [[0, 0, 0, 0]]}})"),
         R"(clip "Wave": rotation of "C": not one of the set's bones)"},
        {set_text(R"({"length": 1, "rotation": {"A": [[0, 0, 0, 0], [0, 1, 1, 1]]}})"),
         R"(clip "Wave": rotation of "A": key 2: time 0 does not come after the previous key's 0)"},
        {set_text(R"({"length": 1, "position": {"A": [[1.5, 0, 0, 0]]}})"),
         R"(clip "Wave": position of "A": key 1: time 1.5 is outside the clip (0 to 1))"},
        {set_text(R"({"length": 1, "loop": true, "rotation": {"A": [[0, 0, 0, 0], [1, 0, 0, 0]]}})"),
         R"(clip "Wave": rotation of "A": key 2: time 1 must be below the length 1 in a looping clip (time 0 stands for both ends))"},
        {set_text(R"({"length": 1, "rotation": {"A": [[0, 0, 0]]}})"),
         R"(clip "Wave": rotation of "A": key 1: expected [time, x, y, z] (4 numbers))"},
        {set_text(R"({"rotation": {}})"),
         R"(clip "Wave": "length" must be a number of seconds above 0 and at most 1000000)"},
        {set_text(R"({"length": 1e7})"),
         R"(clip "Wave": "length" must be a number of seconds above 0 and at most 1000000)"},
        {set_text(R"({"length": 1, "position": {"A": [[0, 0, 1000001, 0]]}})"),
         R"(clip "Wave": position of "A": key 1: values must lie within -1000000 to 1000000)"},
        {set_text(R"({"length": 1, "roation": {}})"),
         R"(clip "Wave": unknown member "roation" (loop, length, root_speed, rotation, position, events))"},
        {R"({"bones": ["A", "A"], "clips": {}})", R"(bone "A" is listed twice)"},
        {R"({"bones": ["A"]})", R"("clips" must map clip names to clips)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = jr::ClipSet::parse(c.text, "test");
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
    const auto parsed = jr::ClipSet::parse("{\"bones\": [\n", "test");
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("not valid JSON"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find("line 2"), std::string::npos) << parsed.error();
}

TEST(ClipLibrary, LoadsOnceAndNamesTheFileOfABrokenSet) {
    jr::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "anim");
    std::ofstream(dir.path() / "anim" / "good.json") << set_text(R"({"length": 1})");
    std::ofstream(dir.path() / "anim" / "bad.json") << set_text(R"({"length": -1})");
    const std::filesystem::path before = jr::ClipLibrary::assets_dir();
    jr::ClipLibrary::set_assets_dir(dir.path());
    const jr::Result<const jr::ClipSet*> good = jr::ClipLibrary::get("good");
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(jr::ClipLibrary::get("good").value(), good.value());
    const jr::Result<const jr::ClipSet*> bad = jr::ClipLibrary::get("bad");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(),
              (dir.path() / "anim" / "bad.json").string() +
                  R"(: clip "Wave": "length" must be a number of seconds above 0 and at most 1000000)");
    const jr::Result<const jr::ClipSet*> missing = jr::ClipLibrary::get("missing");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.json: cannot be read"), std::string::npos) << missing.error();
    const jr::Result<const jr::ClipSet*> outside = jr::ClipLibrary::get("../anim/good");
    EXPECT_FALSE(outside);
    EXPECT_NE(outside.error().find("is not a clip set name"), std::string::npos) << outside.error();
    jr::ClipLibrary::set_assets_dir(before);
}

} // namespace
