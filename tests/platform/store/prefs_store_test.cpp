#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/prefs_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using jr::test::LogCapture;
using jr::test::TempDir;

TEST(PrefsStore, RoundTripAndMissingKeysReadZero) {
    TempDir dir;
    {
        jr::PrefsStore s(dir.path());
        EXPECT_EQ(s.get_int("_lvl_N"), 0);
        EXPECT_EQ(s.get_float("_real_Score"), 0.0f);
        s.set_int("_lvl_N", 3);
        s.set_float("_real_Score", 12.95f);
    }
    jr::PrefsStore again(dir.path());
    EXPECT_EQ(again.get_int("_lvl_N"), 3);
    EXPECT_EQ(again.get_float("_real_Score"), 12.95f);
    EXPECT_EQ(again.get_int("_real_Score"), 0) << "ints and floats are separate keys";
    EXPECT_NE(dir.read("prefs.json").find("12.95"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
}

TEST(PrefsStore, EveryChangeIsOnDiskAtOnce) {
    TempDir dir;
    jr::PrefsStore s(dir.path());
    s.set_int("_lvl_N", 1);
    EXPECT_EQ(jr::PrefsStore(dir.path()).get_int("_lvl_N"), 1);
    s.set_int("_lvl_Real", 4);
    jr::PrefsStore reader(dir.path());
    EXPECT_EQ(reader.get_int("_lvl_N"), 1);
    EXPECT_EQ(reader.get_int("_lvl_Real"), 4);
}

TEST(PrefsStore, CorruptFilesAreKeptAsideWithAWarning) {
    const char* bad[] = {
        "{\"int\": {\"_lvl_N\": 1",            // cut short
        "",                                    // empty
        "[1, 2]",                              // not an object
        "{\"int\": {\"_lvl_N\": \"one\"}}",    // wrong value type
        "{\"int\": {\"_lvl_N\": 1.5}}",        // a float among the ints
        "{\"int\": {\"_lvl_N\": 9999999999}}", // beyond 32 bits
        "{\"strings\": {}}",                   // unknown section
    };
    for (const char* text : bad) {
        TempDir dir;
        dir.write("prefs.json", text);
        LogCapture log;
        jr::PrefsStore s(dir.path());
        EXPECT_EQ(s.get_int("_lvl_N"), 0) << text;
        ASSERT_EQ(log.warnings.size(), 1u) << text;
        EXPECT_NE(log.warnings[0].find("prefs.json.corrupt"), std::string::npos) << log.warnings[0];
        EXPECT_EQ(dir.read("prefs.json.corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
        s.set_int("_lvl_N", 2);
        EXPECT_EQ(jr::PrefsStore(dir.path()).get_int("_lvl_N"), 2);
    }
}

TEST(PrefsStore, CreatesAMissingDataFolder) {
    TempDir dir;
    jr::PrefsStore s(dir / "deeper/still");
    s.set_int("k", 5);
    EXPECT_TRUE(std::filesystem::exists(dir / "deeper/still/prefs.json"));
}

// A NaN or an infinity would be written as null and cost the whole file at the next launch.
TEST(PrefsStore, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    TempDir dir;
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float v : bad) {
        LogCapture log;
        {
            jr::PrefsStore s(dir.path());
            s.set_float("_real_Score", 57.5f);
            s.set_float("_real_Score", v);
            s.set_float("_new_key", v);
            EXPECT_EQ(s.get_float("_real_Score"), 57.5f) << v;
            EXPECT_FALSE(s.has_float("_new_key")) << v;
        }
        ASSERT_EQ(log.warnings.size(), 2u) << v;
        EXPECT_NE(log.warnings[0].find("_real_Score"), std::string::npos) << log.warnings[0];
        EXPECT_EQ(dir.read("prefs.json").find("null"), std::string::npos) << v;
        jr::PrefsStore again(dir.path());
        EXPECT_EQ(again.get_float("_real_Score"), 57.5f) << "the file must still load, " << v;
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt")) << v;
    }
}

} // namespace
