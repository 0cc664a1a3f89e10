// What the fuzzers found in the readers of content, saves, input scripts and animation clips, each
// as the rule the reader now keeps, with the cases on either side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/clip_set.h"
#include "platform/content/json_file.h"
#include "platform/input/input_script.h"
#include "platform/render/font_atlas.h"
#include "platform/store/prefs_store.h"
#include "support/temp_dir.h"

namespace {

using jr::test::TempDir;

TEST(FuzzFindings, PrefsValuesOutsideTheirTypeAreCorrupt) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {R"({"int": {"a": 2147483647, "b": -2147483648}})", true},
        {R"({"int": {"a": 2147483648}})", false},
        {R"({"int": {"a": 18446744073709551615}})", false}, // read as signed it is -1
        {R"({"float": {"x": 3.4028235e38, "y": -3.4028235e38}})", true},
        {R"({"float": {"x": 1e39}})", false}, // a float cannot hold it; it would be saved as null
        {R"({"float": {"x": -1e300}})", false},
    };
    for (const Case& c : cases) {
        const auto parsed = jr::PrefsStore::parse(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.text;
        EXPECT_EQ(parsed.error().empty(), c.ok) << c.text << ": " << parsed.error();
    }
}

TEST(FuzzFindings, TheLargestFloatSurvivesASaveAndALaunch) {
    TempDir dir;
    const float big = std::numeric_limits<float>::max();
    jr::PrefsStore(dir.path()).set_float("_real_Score", -big);
    // The second store reads the folder afresh, so the value has to come back through the file.
    // The comparison is exact: the saved text must turn back into the same float, and the reader's
    // range check must let the limit itself through.
    const jr::PrefsStore again(dir.path());
    EXPECT_EQ(again.get_float("_real_Score"), -big);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
}

TEST(FuzzFindings, ContentNumbersBeyondAFloatAreNamedWithTheirPlace) {
    TempDir dir;
    // 7.5e46 fits a double but not a float, whose top is about 3.4e38. It is the second element of
    // scale, so the place in the message ends in index 1.
    dir.write("t.json", R"({"object": {"name": "T", "scale": [1, 7.5e46, 1]}})");
    jr::Result<nlohmann::json> r = jr::read_json_file(dir / "t.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("t.json: at /object/scale/1: a number beyond the range of a float (7.5e+46)"),
              std::string::npos)
        << r.error();

    // Only numbers too large are refused: 1e-50 is closer to zero than any float except zero
    // itself, yet it is accepted.
    dir.write("ok.json", R"({"object": {"name": "T", "scale": [1, 3.4e38, 1e-50]}})");
    EXPECT_TRUE(jr::read_json_file(dir / "ok.json").ok());
}

TEST(FuzzFindings, ContentNestedTooDeepIsAnErrorNotACrash) {
    // Deep enough that copying the parsed value would run out of stack.
    TempDir dir;
    const std::size_t deep = 200000;
    dir.write("deep.json", R"({"object": {"name": "T", "components": [{"type": "Button", "argument": )" +
                               std::string(deep, '[') + std::string(deep, ']') + "}]}}");
    jr::Result<nlohmann::json> r = jr::read_json_file(dir / "deep.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("deep.json: at /object/components/0/argument"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("nested more than 1000 deep"), std::string::npos) << r.error();

    // 990 arrays stay under the limit of 1000, and nothing is wrapped around them that would add
    // to the depth.
    const std::size_t fine = 990;
    dir.write("fine.json", std::string(fine, '[') + std::string(fine, ']'));
    EXPECT_TRUE(jr::read_json_file(dir / "fine.json").ok());
}

TEST(FuzzFindings, ScriptPositionsMustBeFiniteNumbers) {
    for (const char* bad : {"inf", "-inf", "nan", "INF", "infinity"}) {
        const std::string text = "1 down 10 10\n2 move " + std::string(bad) + " 5\n";
        const auto parsed = jr::InputScript::parse(text);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_EQ(parsed.error(), "line 2: \"" + std::string(bad) + "\" is not a finite number");
    }
    const auto tiny = jr::InputScript::parse("1 down 1e-30 -3.5e5\n");
    EXPECT_TRUE(tiny) << tiny.error();
}

TEST(FuzzFindings, ScriptGlidesAreBoundedInAll) {
    // Each frame of a glide is an event of its own: a million of them at most, over all lines.
    struct Case {
        const char* text;
        const char* error; // empty: accepted
    };
    const char* const too_many = "line 3: the script moves fingers in more than 1000000 frames in all";
    const Case cases[] = {
        {"1 down 0 0\n2-1000001 move 5 5\n", ""},
        {"1 down 0 0\n2-1000002 move 5 5\n",
         "line 2: the script moves fingers in more than 1000000 frames in all"},
        {"1 down 0 0\n2-500001 move 5 5\n500002-1000001 move 0 0\n1000002 move 1 1\n",
         "line 4: the script moves fingers in more than 1000000 frames in all"},
        {"1 down 0 0\n2-3 move 5 5\n4-1000003 move 1 1\n", too_many},
        {"1 down 0 0\n2-1000000000000 hold\n", ""}, // holding sends nothing
        // A frame near the top of the counter's range wrapped the glide's loop to 0: it never ended.
        {"1 down 0 0\n2-18446744073709551615 hold\n",
         "line 2: frame 2-18446744073709551615 is past the last frame a script may name (1000000000000)"},
        {"1 down 2 70\n18446744073709551615 move 301 50\n",
         "line 2: frame 18446744073709551615 is past the last frame a script may name (1000000000000)"},
        {"1 down 2 70\n+18446744073709551615 move 301 50\n",
         "line 2: frame +18446744073709551615 is past the last frame a script may name (1000000000000)"},
        {"1 down 2 70\n999999999999 move 301 50\n+1 up\n", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = jr::InputScript::parse(c.text);
        EXPECT_EQ(parsed.ok(), !*c.error) << c.text << parsed.error();
        EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
}

// The second, message-making parse threw an out_of_range that nothing caught (terminate).
TEST(FuzzFindings, ClipNumbersBeyondADoubleAreBadJsonNotACrash) {
    for (const char* number : {"1e309", "-11e308", "1e99999"}) {
        const std::string text =
            std::string(R"({"bones": ["Lid"], "clips": {"Open": {"length": )") + number + "}}}";
        const auto parsed = jr::ClipSet::parse(text, "chest");
        EXPECT_FALSE(parsed) << number;
        EXPECT_NE(parsed.error().find("not valid JSON"), std::string::npos) << parsed.error();
        EXPECT_NE(parsed.error().find("number overflow"), std::string::npos) << parsed.error();
    }
    const auto parsed =
        jr::ClipSet::parse(R"({"bones": ["Lid"], "clips": {"Open": {"length": 1e2}}})", "chest");
    EXPECT_TRUE(parsed) << parsed.error();
}

// Found by review of the clip target: slopes between neighbouring keys overflowed, the bone read NaN.
TEST(FuzzFindings, ClipCurvesStayFiniteAtTheLimitsOfTheirKeys) {
    struct Case {
        const char* what;
        const char* clip;
    };
    const Case cases[] = {
        {"values a million apart",
         R"({"length": 1, "rotation": {"A": [[0, -1e6, 0, 0], [0.3, 0, 0, 0], [0.6, 1e6, 0, 0]]}})"},
        {"keys a few denormals apart",
         R"({"length": 1e-30, "rotation": {"A": [[0, -1e6, 0, 0], [1e-44, 1e6, 0, 0], [2e-44, -1e6, 5, 0]]}})"},
        {"a looping clip of the longest length",
         R"({"loop": true, "length": 1e6, "rotation": {"A": [[0, -1e6, 0, 0], [1, 1e6, 0, 0], [999999, -1e6, 5, 0]]}})"},
    };
    for (const Case& c : cases) {
        const auto parsed =
            jr::ClipSet::parse(std::string(R"({"bones": ["A"], "clips": {"C": )") + c.clip + "}}", "t");
        ASSERT_TRUE(parsed) << c.what << ": " << parsed.error();
        const auto& set = parsed.value();
        const jr::Clip& clip = set->clips()[0];
        const jr::Track& track = clip.bones[0].rotation;
        for (const jr::Key& k : track.keys)
            for (float t : {k.time, std::nextafter(k.time, clip.length), 0.37f * clip.length}) {
                const jr::Vec3 v = track.sample(clip.local_time(t), clip.length, clip.loop);
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                    << c.what << " at " << t;
            }
    }
}

// The font check's kept inputs: the small sound font bakes, and each damaged copy of it is refused
// with its reason before stb_truetype reads a byte of it.
TEST(FuzzFindings, EachDamagedFontIsRefusedWithItsReason) {
    const std::string dir = JETRUN_SOURCE_DIR "/fuzz/";
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    };
    const jr::Result<void> squares = jr::FontAtlas::check(bytes(dir + "corpus/font/squares.ttf"));
    EXPECT_TRUE(squares.ok()) << squares.error();
    jr::FontAtlas atlas;
    const jr::Result<void> loaded = atlas.load(dir + "corpus/font/squares.ttf");
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"cut_in_half.ttf", "a table runs past the end of the file"},
        {"glyph_location_past_its_table.ttf", "has an outline outside its table"},
        {"glyph_claims_30000_contours.ttf", "is cut short"},
        {"character_map_search_range_wrong.ttf",
         "its character map's search fields do not match its segments"},
        {"no_height_between_ascent_and_descent.ttf", "its ascent is not above its descent"},
    };
    for (const auto& c : cases) {
        const jr::Result<void> checked = jr::FontAtlas::check(bytes(dir + "regressions/font/" + c.file));
        ASSERT_FALSE(checked.ok()) << c.file;
        EXPECT_NE(checked.error().find(c.why), std::string::npos) << c.file << ": " << checked.error();
    }
}

} // namespace
