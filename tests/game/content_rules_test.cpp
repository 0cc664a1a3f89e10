// Content that the check let through and the game could not run: each case breaks one thing in a
// copy of the shipped content, and the check must refuse it, naming file, object and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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
        if (o["name"] == name)
            return slash == std::string::npos ? o : object_at(o["children"], path.substr(slash + 1));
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
    void edit_bytes(const std::string& file, const std::function<void(std::vector<unsigned char>&)>& change) {
        const fs::path p = dir_ / "assets" / file;
        std::ifstream in(p, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        change(bytes);
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
    c.edit("scenes/game.json",
           [&](ordered_json& j) { change(component_of(object_at(j["objects"], path), type)); });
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
            const std::string want = "assets/scenes/game.json: object \"" + std::string(k.path) +
                                     "\", component \"" + k.type + "\", field \"" + k.field +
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
             c.edit("scenes/game.json",
                    [](ordered_json& j) { object_at(j["objects"], "Levels/Level 4").erase("children"); });
         },
         all + "field \"_trn_Level_S\": child 3 of \"Levels\" (\"Level 4\") has 0 children, it needs at "
               "least 1"},
        {"a finish without its trampoline",
         [](BrokenCopy& c) {
             c.edit("templates/Finish.json", [](ordered_json& j) { j["object"].erase("children"); });
         },
         all + "field \"_trn_Finish_S\": \"Finish\" has 0 children, it needs at least 1"},
        {"a finish without its behaviour: the finale waited for ever",
         [](BrokenCopy& c) {
             c.edit("templates/Finish.json",
                    [](ordered_json& j) { j["object"]["components"] = ordered_json::array(); });
         },
         all + "field \"_trn_Finish_S\": \"Finish\" has no FINISH behaviour"},
        {"a control that hides an object that is not there: the panel stayed",
         [](BrokenCopy& c) {
             in_game(c, "Canvas/Help", "Button", [](ordered_json& b) { b["argument"] = "Canvas/Hlep"; });
         },
         "assets/scenes/game.json: object \"Canvas/Help\", component \"Button\", field \"argument\": "
         "Scene.hide takes "
         "the path of an object: no object \"Canvas/Hlep\" in this scene, got \"Canvas/Hlep\""},
        {"a level button without its number",
         [](BrokenCopy& c) {
             in_game(c, "Canvas/Select/L3", "Button", [](ordered_json& b) { b["argument"] = "three"; });
         },
         "object \"Canvas/Select/L3\", component \"Button\", field \"argument\": ALL.fn_but_Load_N takes a "
         "whole "
         "number, got \"three\""},
        {"a clip the runner needs: it never started running",
         [](BrokenCopy& c) {
             c.edit("anim/humanoid.json", [](ordered_json& j) {
                 ordered_json clip = j["clips"]["RunFwdLoop"];
                 j["clips"].erase("RunFwdLoop");
                 j["clips"]["RunFwd"] = clip;
             });
         },
         "assets/templates/Shared.json: object \"Shared/Player\", component \"GG\", the runner plays the "
         "clip "
         "\"RunFwdLoop\", which the clip set \"humanoid\" does not have"},
        {"a boot scene index past the build list",
         [](BrokenCopy& c) {
             c.edit("scenes/boot.json", [](ordered_json& j) {
                 component_of(object_at(j["objects"], "Boot"), "Boot")["_n_Scene"] = 5;
             });
         },
         "assets/scenes/boot.json: object \"Boot\", component \"Boot\", field \"_n_Scene\": no scene 5 in "
         "the build "
         "list (it has 2, from 0)"},
        {"a boot scene that loads itself for ever",
         [](BrokenCopy& c) {
             c.edit("scenes/boot.json", [](ordered_json& j) {
                 component_of(object_at(j["objects"], "Boot"), "Boot")["_n_Scene"] = 0;
             });
         },
         "assets/scenes/boot.json: object \"Boot\", component \"Boot\", field \"_n_Scene\": the build list "
         "loads "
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
    const std::string track =
        "assets/scenes/game.json: object \"Game\", component \"ALL\", field \"_trn_Level_S\": "
        "the track of \"Level 4\" (\"Track\") is ";
    for (double z : {0.0, -70.0, 1e6, 3.4e38}) {
        BrokenCopy c;
        c.edit("scenes/game.json",
               [&](ordered_json& j) { object_at(j["objects"], "Levels/Level 4/Track")["scale"][2] = z; });
        EXPECT_NE(c.check().find(track), std::string::npos) << z << "\n" << c.check();
    }
    const struct {
        const char* file;
        std::function<void(ordered_json&)> change;
        std::string message;
    } cases[] = {
        {"scenes/game.json",
         [](ordered_json& j) {
             component_of(object_at(j["objects"], "Levels/Level 4"), "Level")["_f_Finish"] = 1e6;
         },
         "object \"Levels/Level 4\", component \"Level\", field \"_f_Finish\": must be greater than 0 and at "
         "most "
         "1000.0, got 1000000.0"},
        {"templates/Board.json",
         [](ordered_json& j) {
             j["object"]["components"][0]["size"] = {1, 0, 1};
         },
         "assets/templates/Board.json: object \"Board\", component \"BoxCollider\", field \"size\": must be "
         "greater "
         "than 0 and at most 10000.0, got 0"},
        {"templates/Board.json",
         [](ordered_json& j) {
             j["object"]["components"][0]["size"] = {1, -0.3, 1};
         },
         "field \"size\": must be greater than 0 and at most 10000.0, got -0.3"},
        {"templates/Board.json",
         [](ordered_json& j) {
             j["object"]["components"].push_back({{"type", "Body"}, {"mass", 0}});
         },
         "assets/templates/Board.json: object \"Board\", component \"Body\", field \"mass\": must be greater "
         "than 0 "
         "and at most 1000000.0, got 0"},
        {"templates/Board.json",
         [](ordered_json& j) {
             j["object"]["components"].push_back({{"type", "SphereCollider"}, {"radius", -1}});
         },
         "component \"SphereCollider\", field \"radius\": must be greater than 0 and at most 10000.0, got "
         "-1"},
    };
    for (const auto& k : cases) {
        BrokenCopy c;
        c.edit(k.file, k.change);
        const std::string error = c.check();
        EXPECT_NE(error.find(k.message), std::string::npos) << k.message << "\n" << error;
    }
}

// Bytes of a font file, big-endian, as the tables lay them out.
struct FontBytes {
    std::vector<unsigned char> d;
    std::uint32_t u32(std::size_t at) const {
        return std::uint32_t(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
    }
    void put16(std::size_t at, std::uint32_t v) {
        d[at] = static_cast<unsigned char>(v >> 8);
        d[at + 1] = static_cast<unsigned char>(v);
    }
    void put32(std::size_t at, std::uint32_t v) {
        put16(at, v >> 16);
        put16(at + 2, v & 0xffff);
    }
    // The offset of the table record of `tag`.
    std::size_t record(const char* tag) const {
        const std::size_t n = std::size_t(d[4]) << 8 | d[5];
        for (std::size_t i = 0; i < n; ++i)
            if (std::equal(tag, tag + 4, d.begin() + static_cast<std::ptrdiff_t>(12 + 16 * i)))
                return 12 + 16 * i;
        throw std::runtime_error(std::string("no table ") + tag);
    }
    std::size_t table(const char* tag) const { return u32(record(tag) + 8); }
};

// A damaged font reached stb_truetype, which read and wrote past its buffers (a heap overflow).
TEST(ContentRules, AFontOrImageThatDoesNotDecodeIsRefused) {
    const struct {
        const char* what;
        std::function<void(FontBytes&)> damage;
        const char* why;
    } fonts[] = {
        {"cut in half", [](FontBytes& f) { f.d.resize(f.d.size() / 2); },
         "a table runs past the end of the file"},
        {"a table placed past the end",
         [](FontBytes& f) { f.put32(f.record("loca") + 8, static_cast<std::uint32_t>(f.d.size() - 10)); },
         "a table runs past the end of the file"},
        {"glyph locations far outside the outlines",
         [](FontBytes& f) {
             for (std::size_t g = 1; g < 200; ++g)
                 f.put32(f.table("loca") + 4 * g, 0x7fffff00u + static_cast<std::uint32_t>(g));
         },
         "has an outline outside its table"},
        {"a character map of four billion groups",
         [](FontBytes& f) {
             const std::size_t cmap = f.table("cmap");
             const std::size_t n = std::size_t(f.d[cmap + 2]) << 8 | f.d[cmap + 3];
             for (std::size_t i = 0; i < n; ++i)
                 if (f.d[cmap + 4 + 8 * i + 3] == 10)
                     f.put32(cmap + f.u32(cmap + 4 + 8 * i + 4) + 12, 0xffffffffu);
         },
         "its character map points outside the file"},
        {"no glyph metrics", [](FontBytes& f) { f.put16(f.table("hhea") + 34, 0); },
         "it has no glyph metrics"},
        {"an outline that claims 30000 contours",
         [](FontBytes& f) {
             for (std::size_t g = 3; g < 100; ++g)
                 f.put16(f.table("glyf") + f.u32(f.table("loca") + 4 * g), 30000);
         },
         "is cut short"},
    };
    for (const auto& k : fonts) {
        BrokenCopy c;
        c.edit_bytes("fonts/DejaVuSans.ttf", [&](std::vector<unsigned char>& bytes) {
            FontBytes f{bytes};
            k.damage(f);
            bytes = f.d;
        });
        const std::string error = c.check();
        EXPECT_NE(error.find("assets/fonts/DejaVuSans.ttf: the font cannot be used: "), std::string::npos)
            << k.what << "\n"
            << error;
        EXPECT_NE(error.find(k.why), std::string::npos) << k.what << "\n" << error;
    }

    BrokenCopy c;
    c.edit_bytes("textures/Bands.png",
                 [](std::vector<unsigned char>& bytes) { bytes.resize(bytes.size() / 3); });
    const std::string error = c.check();
    EXPECT_NE(error.find("assets/materials/Beam.json: field \"texture\": cannot read the image "),
              std::string::npos)
        << error;
}

} // namespace
