// Content that the check let through and the game could not run: each case breaks one thing in a
// copy of the shipped content, and the check must refuse it, naming file, object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/clip_library.h"
#include "platform/content/scene_loader.h"
#include "support/all_types.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The object at a slash path among `objects` (a scene's roots or an object's children).
ordered_json& object_at(ordered_json& objects, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    for (ordered_json& o : objects)
        if (o["name"] == name) return slash == std::string::npos ? o : object_at(o["children"], path.substr(slash + 1));
    throw std::runtime_error("no object " + path);
}

ordered_json& component_of(ordered_json& object, const std::string& type) {
    for (ordered_json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// The shipped content in a folder of its own, with one file changed.
class BrokenCopy {
  public:
    BrokenCopy() : clips_(jr::ClipLibrary::assets_dir()) {
        fs::copy(JETRUN_BUILD_DIR "/assets", dir_ / "assets", fs::copy_options::recursive);
    }
    ~BrokenCopy() { jr::ClipLibrary::set_assets_dir(clips_); }
    void edit(const std::string& file, const std::function<void(ordered_json&)>& change) {
        const fs::path p = dir_ / "assets" / file;
        ordered_json j = ordered_json::parse(std::ifstream(p));
        change(j);
        std::ofstream(p, std::ios::trunc) << j.dump(1);
    }
    std::string check() {
        jr::test::register_all_types();
        jr::ClipLibrary::set_assets_dir(dir_ / "assets"); // as the session does
        jr::Result<jr::ContentSet> r = jr::load_content(dir_ / "assets");
        return r ? std::string() : r.error();
    }

  private:
    jr::test::TempDir dir_;
    fs::path clips_; // where clip sets were read from before
};

void in_game(BrokenCopy& c, const std::string& path, const std::string& type,
             const std::function<void(ordered_json&)>& change) {
    c.edit("scenes/game.json", [&](ordered_json& j) { change(component_of(object_at(j["objects"], path), type)); });
}

TEST(ContentRules, TheShippedContentPasses) {
    BrokenCopy c;
    EXPECT_EQ(c.check(), "");
}

// Each of these crashed the game at its first use when left null, which the format allows.
TEST(ContentRules, AReferenceTheGameCannotRunWithoutMustBeSet) {
    const struct {
        const char* path;
        const char* type;
        const char* field;
    } cases[] = {
        {"Game", "ALL", "_trn_Level_S"},
        {"Game", "ALL", "_trn_ALL_S"},
        {"Game", "ALL", "_trn_Finish_S"},
        {"Game", "ALL", "_trn_BG_S"},
        {"Game", "ALL", "_cg_Finish"},
        {"Game", "ALL", "_cg_Again"},
        {"Canvas/Score", "SCORE", "_txt_Score_delta_do"},
        {"Canvas/Score", "SCORE", "_txt_Score_delta"},
        {"Canvas/Score", "SCORE", "_txt_Bonus"},
        {"Canvas/Progress", "ROAD", "_trn_Line"},
        {"Canvas/Progress", "ROAD", "_txt_lvl_A"},
        {"Canvas/Progress", "ROAD", "_txt_lvl_B"},
    };
    for (const auto& k : cases) {
        for (bool erase : {false, true}) {
            BrokenCopy c;
            in_game(c, k.path, k.type, [&](ordered_json& comp) {
                if (erase)
                    comp.erase(k.field);
                else
                    comp[k.field] = nullptr;
            });
            const std::string want = "assets/scenes/game.json: object \"" + std::string(k.path) + "\", component \"" +
                                     k.type + "\", field \"" + k.field +
                                     "\": must be set: the game cannot run without it";
            EXPECT_NE(c.check().find(want), std::string::npos) << k.field << (erase ? " missing" : " null");
        }
    }
}

// What the game reads by position or by name from what the content names.
TEST(ContentRules, ShapesTheGameReliesOnAreChecked) {
    const std::string all = "assets/scenes/game.json: object \"Game\", component \"ALL\", ";
    const struct {
        const char* what;
        std::function<void(BrokenCopy&)> breakit;
        std::string message;
    } cases[] = {
        {"one level template: past level 1 it drew template 1 of 1, and child(1) was null",
         [](BrokenCopy& c) {
             c.edit("scenes/game.json", [](ordered_json& j) {
                 ordered_json& levels = object_at(j["objects"], "Levels")["children"];
                 levels.erase(levels.begin() + 1, levels.end());
             });
         },
         all + "field \"_trn_Level_S\": \"Levels\" has 1 child, it needs at least 2"},
        {"a level template without its track",
         [](BrokenCopy& c) {
             c.edit("scenes/game.json", [](ordered_json& j) { object_at(j["objects"], "Levels/Level 4").erase("children"); });
         },
         all + "field \"_trn_Level_S\": child 3 of \"Levels\" (\"Level 4\") has 0 children, it needs at least 1"},
        {"a finish without its trampoline",
         [](BrokenCopy& c) { c.edit("templates/Finish.json", [](ordered_json& j) { j["object"].erase("children"); }); },
         all + "field \"_trn_Finish_S\": \"Finish\" has 0 children, it needs at least 1"},
        {"a finish without its behaviour: the finale waited for ever",
         [](BrokenCopy& c) { c.edit("templates/Finish.json", [](ordered_json& j) { j["object"]["components"] = ordered_json::array(); }); },
         all + "field \"_trn_Finish_S\": \"Finish\" has no FINISH behaviour"},
        {"a control that hides an object that is not there: the panel stayed",
         [](BrokenCopy& c) { in_game(c, "Canvas/Help", "Button", [](ordered_json& b) { b["argument"] = "Canvas/Hlep"; }); },
         "assets/scenes/game.json: object \"Canvas/Help\", component \"Button\", field \"argument\": Scene.hide takes "
         "the path of an object: no object \"Canvas/Hlep\" in this scene, got \"Canvas/Hlep\""},
        {"a level button without its number",
         [](BrokenCopy& c) { in_game(c, "Canvas/Select/L3", "Button", [](ordered_json& b) { b["argument"] = "three"; }); },
         "object \"Canvas/Select/L3\", component \"Button\", field \"argument\": ALL.fn_but_Load_N takes a whole "
         "number, got \"three\""},
        {"a clip the runner needs: it never started running",
         [](BrokenCopy& c) {
             c.edit("anim/humanoid.json", [](ordered_json& j) {
                 ordered_json clip = j["clips"]["RunFwdLoop"];
                 j["clips"].erase("RunFwdLoop");
                 j["clips"]["RunFwd"] = clip;
             });
         },
         "assets/templates/Shared.json: object \"Shared/Player\", component \"GG\", the runner plays the clip "
         "\"RunFwdLoop\", which the clip set \"humanoid\" does not have"},
        {"a boot scene index past the build list",
         [](BrokenCopy& c) {
             c.edit("scenes/boot.json", [](ordered_json& j) { component_of(object_at(j["objects"], "Boot"), "Boot")["_n_Scene"] = 5; });
         },
         "assets/scenes/boot.json: object \"Boot\", component \"Boot\", field \"_n_Scene\": no scene 5 in the build "
         "list (it has 2, from 0)"},
        {"a boot scene that loads itself for ever",
         [](BrokenCopy& c) {
             c.edit("scenes/boot.json", [](ordered_json& j) { component_of(object_at(j["objects"], "Boot"), "Boot")["_n_Scene"] = 0; });
         },
         "assets/scenes/boot.json: object \"Boot\", component \"Boot\", field \"_n_Scene\": the build list loads "
         "scenes for ever (boot -> boot)"},
    };
    for (const auto& k : cases) {
        BrokenCopy c;
        k.breakit(c);
        const std::string error = c.check();
        EXPECT_NE(error.find(k.message), std::string::npos) << k.what << "\n" << error;
    }
}

// Values of the right type that make no sense: a length 1e6 hung the level build at 1.1 GB, 3.4e38
// took every byte of the machine; sizes and masses of 0 or less mean nothing to the solver.
TEST(ContentRules, ValuesThatMakeNoSenseAreRefused) {
    const std::string track = "assets/scenes/game.json: object \"Game\", component \"ALL\", field \"_trn_Level_S\": "
                              "the track of \"Level 4\" (\"Track\") is ";
    for (double z : {0.0, -70.0, 1e6, 3.4e38}) {
        BrokenCopy c;
        c.edit("scenes/game.json", [&](ordered_json& j) { object_at(j["objects"], "Levels/Level 4/Track")["scale"][2] = z; });
        EXPECT_NE(c.check().find(track), std::string::npos) << z << "\n" << c.check();
    }
    const struct {
        const char* file;
        std::function<void(ordered_json&)> change;
        std::string message;
    } cases[] = {
        {"scenes/game.json",
         [](ordered_json& j) { component_of(object_at(j["objects"], "Levels/Level 4"), "Level")["_f_Finish"] = 1e6; },
         "object \"Levels/Level 4\", component \"Level\", field \"_f_Finish\": must be greater than 0 and at most "
         "1000.0, got 1000000.0"},
        {"templates/Board.json", [](ordered_json& j) { j["object"]["components"][0]["size"] = {1, 0, 1}; },
         "assets/templates/Board.json: object \"Board\", component \"BoxCollider\", field \"size\": must be greater "
         "than 0 and at most 10000.0, got 0"},
        {"templates/Board.json", [](ordered_json& j) { j["object"]["components"][0]["size"] = {1, -0.3, 1}; },
         "field \"size\": must be greater than 0 and at most 10000.0, got -0.3"},
        {"templates/Board.json",
         [](ordered_json& j) { j["object"]["components"].push_back({{"type", "Body"}, {"mass", 0}}); },
         "assets/templates/Board.json: object \"Board\", component \"Body\", field \"mass\": must be greater than 0 "
         "and at most 1000000.0, got 0"},
        {"templates/Board.json",
         [](ordered_json& j) { j["object"]["components"].push_back({{"type", "SphereCollider"}, {"radius", -1}}); },
         "component \"SphereCollider\", field \"radius\": must be greater than 0 and at most 10000.0, got -1"},
    };
    for (const auto& k : cases) {
        BrokenCopy c;
        c.edit(k.file, k.change);
        const std::string error = c.check();
        EXPECT_NE(error.find(k.message), std::string::npos) << k.message << "\n" << error;
    }
}

} // namespace
