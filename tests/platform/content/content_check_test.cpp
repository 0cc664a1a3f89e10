#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "content_files.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/scene.h"

namespace {

using jr::test::TempDir;

// GoogleTest builds a new fixture object for each test, so files overwritten in one test's `dir`
// do not reach the next test.
class ContentCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // The content files name component types by string, so the types have to be in the
        // registry before anything is loaded. Otherwise even the valid folder would fail with
        // "unknown component type".
        jr::test::register_test_types();
        jr::test::write_content(dir);
    }
    // Gives the folder as it appears in the loader's messages: redundant parts removed and forward
    // slashes on every platform. Without this the comparisons would depend on how the temporary
    // path happens to be spelled.
    std::string assets() const { return (dir / "assets").lexically_normal().generic_string(); }
    TempDir dir;
};

TEST_F(ContentCheck, TheValidFolderPasses) {
    jr::Result<jr::ContentSet> content = jr::load_content(dir / "assets");
    ASSERT_TRUE(content) << content.error();
    // Scene indices follow the order in scenes.json, which lists "boot" and then "game".
    // load_scene() takes these indices.
    ASSERT_EQ(content->scene_count(), 2u);
    EXPECT_EQ(content->scene_name(0), "boot");
    EXPECT_EQ(content->scene_name(1), "game");
}

// A scene the build list names twice is built from either entry alike.
TEST_F(ContentCheck, AScenePlacedTwiceInTheBuildListLoadsFromBoth) {
    dir.write("assets/scenes.json", R"(["boot", "game", "game"])");
    jr::Result<jr::ContentSet> content = jr::load_content(dir / "assets");
    ASSERT_TRUE(content) << content.error();
    ASSERT_EQ(content->scene_count(), 3u);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(content->scene_name(static_cast<std::size_t>(index)), "game");
        jr::Scene scene;
        const jr::Result<void> loaded = jr::load_scene(scene, content.value(), index);
        ASSERT_TRUE(loaded) << loaded.error();
        ASSERT_EQ(scene.root_count(), 2u);
        EXPECT_EQ(scene.root(0)->name, "Player");
        EXPECT_EQ(scene.root(1)->name, "Ground");
    }
}

// One broken file each; the message names the file, the object path and the field.
TEST_F(ContentCheck, EachBrokenFileGetsOneMessage) {
    struct Case {
        const char* file;
        const char* text;    // nullptr: delete the file
        const char* message; // after "<assets folder>/<file>: "; "{dir}" stands for the assets folder
    };
    const Case cases[] = {
        {"scenes.json", nullptr, "cannot read the file"},
        {"scenes.json", R"({"boot": 0})", "expected a non-empty array of scene names"},
        {"scenes.json", R"(["boot", "game", "extra"])",
         "scene \"extra\" has no file {dir}/scenes/extra.json"},
        {"templates/Board.json", "{\"object\": {\n  \"name\": \"Board\",\n}}",
         "line 3, column 1: syntax error"},
        {"scenes/boot.json", R"({"objects": [{"name": "A", "name": "B"}]})",
         "member \"name\" appears twice in one object"},
        {"templates/Board.json", R"({"objects": []})",
         "expected {\"object\": {...}} (one object, the template root)"},
        {"templates/Board2.json", R"({"object": {"name": "Board"}})",
         "template \"Board\" is also defined in {dir}/templates/Board.json"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "children": [{"name": "Top", "components": [{"type": "TestBox", "size": [1, 2]}]}]}})",
         "object \"Plank/Top\", component \"TestBox\", field \"size\": expected an array of 3 numbers"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "children": [{"name": "Top", "components": [{"type": "TestBx"}]}]}})",
         "object \"Plank/Top\", component \"TestBx\": unknown component type"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestBox", "sise": [1, 1, 1]}]}})",
         "object \"Plank\", component \"TestBox\", field \"sise\": unknown field (it has size)"},
        {"templates/Plank.json", R"({"object": {"name": "Plank", "components": [{"size": [1, 1, 1]}]}})",
         "object \"Plank\", component 0: expected an object with a \"type\" string"},
        {"templates/Plank.json", R"({"object": {"name": "Plank", "positon": [0, 0, 0]}})",
         "object \"Plank\", field \"positon\": unknown field"},
        {"templates/Plank.json", R"({"object": {"name": "Plank", "children": [{"layer": 1}]}})",
         "object \"Plank/#0\", field \"name\": expected a string"},
        {"templates/Plank.json", R"({"object": {"name": "Plank", "children": [{"name": "a/b"}]}})",
         "object \"Plank/a/b\", field \"name\": a name must not contain \"/\""},
        {"templates/Plank.json", R"({"object": {"name": "Plank", "layer": 32}})",
         "object \"Plank\", field \"layer\": expected an integer from 0 to 31"},
        {"templates/Plank.json", R"({"object": {"name": "Plank", "active": 1}})",
         "object \"Plank\", field \"active\": expected true or false, got number"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestProbe", "_f_fuel": "full"}]}})",
         "object \"Plank\", component \"TestProbe\", field \"_f_fuel\": expected a number, got string"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestProbe", "_n_count": 4294967297}]}})",
         "object \"Plank\", component \"TestProbe\", field \"_n_count\": expected an integer from "
         "-2147483648 to "
         "2147483647, got 4294967297"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestProbe", "_n_count": -2147483649}]}})",
         "object \"Plank\", component \"TestProbe\", field \"_n_count\": expected an integer from "
         "-2147483648 to "
         "2147483647, got -2147483649"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestProbe", "_n_count": 18446744073709551615}]}})",
         "object \"Plank\", component \"TestProbe\", field \"_n_count\": expected an integer from "
         "-2147483648 to "
         "2147483647, got 18446744073709551615"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestProbe", "_trn_Target": "Plank/Nope"}]}})",
         "object \"Plank\", component \"TestProbe\", field \"_trn_Target\": no object \"Plank/Nope\" in this "
         "template (its paths start with \"Plank\")"},
        {"templates/Plank.json",
         R"({"object": {"name": "Plank", "components": [{"type": "TestProbe", "_trn_Target": "Player"}]}})",
         "object \"Plank\", component \"TestProbe\", field \"_trn_Target\": no object \"Player\" in this "
         "template"},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_trn_Target": "Boot/X"}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_trn_Target\": no object \"Boot/X\" in this "
         "scene"},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_pref_T": "@Bord"}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_pref_T\": no template \"@Bord\""},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_pref_T": "@Board/Nope"}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_pref_T\": no object \"Nope\" in template "
         "\"@Board\""},
        {"scenes/boot.json", R"({"objects": [{"name": "Boot", "children": [{"name": "C"}],
                                            "components": [{"type": "TestProbe", "_peer": "Boot/C"}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_peer\": 'Boot/C' has no component of the wanted "
         "kind"},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_mat": "Green"}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_mat\": no material \"Green\""},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_mat_list": ["Red", "Green"]}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_mat_list\": element 1: no material \"Green\""},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_cur": "Swng"}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_cur\": no curve \"Swng\""},
        {"scenes/boot.json",
         R"({"objects": [{"name": "Boot", "components": [{"type": "TestProbe", "_cur": {"keys": [[0]]}}]}]})",
         "object \"Boot\", component \"TestProbe\", field \"_cur\": key 0: expected [time, value] or [time, "
         "value, in tangent, out tangent]"},
        {"materials/Red.json", R"({"color": [1, 0, 0]})", "field \"color\": expected an array of 4 numbers"},
        {"materials/Red.json", R"({"colour": [1, 0, 0, 1]})", "field \"colour\": unknown field"},
        {"curves/Swing.json", R"({"keys": [[0, 0], [0, 1]]})",
         "key 1: time 0 is not after the previous key's time"},
        {"curves/Swing.json", R"({"keys": [[0, 0]], "post": "repeat"})",
         "\"post\": expected \"clamp\", \"loop\" or \"ping-pong\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + (c.text ? c.text : "(deleted)"));
        TempDir fresh;
        jr::test::write_content(fresh);
        if (c.text)
            fresh.write(std::string("assets/") + c.file, c.text);
        else
            std::filesystem::remove(fresh / ("assets/" + std::string(c.file)));

        jr::Result<jr::ContentSet> content = jr::load_content(fresh / "assets");
        ASSERT_FALSE(content);
        const std::string root = (fresh / "assets").lexically_normal().generic_string();
        std::string expected = root + "/" + c.file + ": " + c.message;
        for (std::size_t at; (at = expected.find("{dir}")) != std::string::npos;)
            expected.replace(at, 5, root);
        EXPECT_EQ(content.error().substr(0, expected.size()), expected) << content.error();
        EXPECT_EQ(content.error().find('\n'), std::string::npos) << "one message: " << content.error();
    }
}

// A FIFO in a content file's place blocked the check for ever, and a link to /dev/zero read until
// the memory ran out: only regular files are read.
TEST_F(ContentCheck, WhatIsNotAFileIsRefusedWithoutWaiting) {
    struct Case {
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"templates/Board.json",
         [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "cannot read the file: it is a pipe, not a file"},
        {"materials/Red.json",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "cannot read the file: it is a device, not a file"},
        {"scenes.json", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "cannot read the file: it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        jr::test::write_content(fresh);
        const std::filesystem::path file = fresh / ("assets/" + std::string(c.file));
        std::filesystem::remove(file);
        c.make(file);
        jr::Result<jr::ContentSet> content = jr::load_content(fresh / "assets");
        ASSERT_FALSE(content) << c.file;
        const std::string expected =
            (fresh / "assets").lexically_normal().generic_string() + "/" + c.file + ": " + c.message;
        EXPECT_NE(content.error().find(expected), std::string::npos) << content.error();
    }
}

TEST_F(ContentCheck, EveryBrokenFileIsReportedOnItsOwnLine) {
    // Spoils two files at once, this one and boot.json below, to show which errors hold back
    // others.
    dir.write("assets/materials/Red.json", R"({"unlit": "yes"})");
    // The two mistakes sit in different root objects, so both can be reported only if the loader
    // goes on after the first. A layer of -1 is just below the allowed range of 0 to 31, and
    // "scale" is a single number where three are wanted.
    dir.write("assets/scenes/boot.json",
              R"({"objects": [{"name": "Boot", "layer": -1}, {"name": "B", "scale": 1}]})");
    jr::Result<jr::ContentSet> content = jr::load_content(dir / "assets");
    ASSERT_FALSE(content);
    // The material is a file-level error: it is reported alone, before any object is built.
    EXPECT_EQ(content.error(),
              assets() + "/materials/Red.json: field \"unlit\": expected true or false, got string");

    // With the material valid again the loader gets as far as building objects, and the scene's
    // own errors appear.
    dir.write("assets/materials/Red.json", R"({"unlit": true})");
    content = jr::load_content(dir / "assets");
    ASSERT_FALSE(content);
    // The errors come in the order of the objects in the file. Each line repeats the full path so
    // that it can be read alone, and there is no newline after the last one.
    EXPECT_EQ(content.error(), assets() +
                                   "/scenes/boot.json: object \"Boot\", field \"layer\": expected an integer "
                                   "from 0 to 31\n" +
                                   assets() +
                                   "/scenes/boot.json: object \"B\", field \"scale\": expected an array "
                                   "of 3 numbers");
}

TEST_F(ContentCheck, ScenesOutsideTheBuildListAreCheckedToo) {
    // scenes.json still lists only "boot" and "game". The error can therefore come only from the
    // loader going through the scenes folder itself, not just through the list.
    dir.write("assets/scenes/old.json",
              R"({"objects": [{"name": "Old", "components": [{"type": "Nope"}]}]})");
    jr::Result<jr::ContentSet> content = jr::load_content(dir / "assets");
    ASSERT_FALSE(content);
    EXPECT_EQ(content.error(),
              assets() + "/scenes/old.json: object \"Old\", component \"Nope\": unknown component type");
}

TEST_F(ContentCheck, RunawayNestingIsRefused) {
    nlohmann::json obj = {{"name", "Leaf"}};
    // Each turn wraps the previous object as the only child of a new one, so the result is a chain
    // of 101 objects, well past the limit of 64. The right-hand side is built completely from the
    // old `obj` before it is assigned.
    for (int i = 0; i < 100; ++i) obj = {{"name", "N"}, {"children", {obj}}};
    dir.write("assets/scenes/boot.json", nlohmann::json{{"objects", {obj}}}.dump());
    jr::Result<jr::ContentSet> content = jr::load_content(dir / "assets");
    ASSERT_FALSE(content);
    // Looks for the reason alone, so the long object path in front of it is left unchecked.
    EXPECT_NE(content.error().find("field \"children\": objects nested more than 64 deep"), std::string::npos)
        << content.error();
}

} // namespace
