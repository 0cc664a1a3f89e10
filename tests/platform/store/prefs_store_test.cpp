#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "prefs.json") << "nothing else is left in the folder";
}

// A level end writes four keys; a kill between two separate writes kept the level and lost its points.
TEST(PrefsStore, TheChangesUpToACommitReachTheDiskInOneWrite) {
    TempDir dir;
    jr::PrefsStore s(dir.path());
    s.set_int("_lvl_N", 1);
    s.commit();
    EXPECT_EQ(jr::PrefsStore(dir.path()).get_int("_lvl_N"), 1);

    const std::string before = dir.read("prefs.json");
    s.set_int("_lvl_N", 2);
    s.set_int("_lvl_Color", 5);
    s.set_int("_lvl_Real", 4);
    s.set_int("_lvl_Color", 2); // the later write of a key is the one kept
    s.set_float("_real_Score", 29);
    EXPECT_EQ(dir.read("prefs.json"), before) << "nothing is written before the commit";
    s.commit();
    jr::PrefsStore reader(dir.path());
    EXPECT_EQ(reader.get_int("_lvl_N"), 2);
    EXPECT_EQ(reader.get_int("_lvl_Color"), 2);
    EXPECT_EQ(reader.get_int("_lvl_Real"), 4);
    EXPECT_EQ(reader.get_float("_real_Score"), 29);

    // A commit with nothing new writes nothing.
    std::filesystem::remove(dir / "prefs.json");
    s.commit();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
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
        s.commit();
        EXPECT_EQ(jr::PrefsStore(dir.path()).get_int("_lvl_N"), 2);
    }
}

// None of these may block or take all the memory: each is kept aside like a corrupt file.
TEST(PrefsStore, WhatIsNotASmallRegularFileIsKeptAsideWithoutBeingRead) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string warning;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "is a pipe, not a file"},
        {"a link to /dev/zero",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "is a device, not a file"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "is a folder, not a file"},
        {"too large",
         [](const std::filesystem::path& f) {
             std::ofstream(f) << "{}";
             std::filesystem::resize_file(f, jr::PrefsStore::kMaxFileBytes + 1);
         },
         "is 67108865 bytes, more than the 67108864 allowed"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir / "prefs.json");
        LogCapture log;
        jr::PrefsStore s(dir.path());
        ASSERT_EQ(log.warnings.size(), 1u) << c.what;
        EXPECT_NE(log.warnings[0].find(c.warning), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find("kept aside as"), std::string::npos) << log.warnings[0];
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.corrupt")))
            << c.what;
        s.set_int("_lvl_N", 2);
        s.commit();
        EXPECT_EQ(jr::PrefsStore(dir.path()).get_int("_lvl_N"), 2) << c.what;
    }
}

// A second corrupt file once took the name of the first copy: the progress it held was gone.
TEST(PrefsStore, EachCorruptFileIsKeptAsideUnderANameOfItsOwn) {
    TempDir dir;
    const char* texts[] = {"{\"int\": {\"_lvl_N\": 41", "[]", "{\"int\": 7}"};
    for (const char* text : texts) {
        dir.write("prefs.json", text);
        LogCapture log;
        jr::PrefsStore s(dir.path());
        ASSERT_EQ(log.warnings.size(), 1u);
    }
    EXPECT_EQ(dir.read("prefs.json.corrupt"), texts[0]);
    EXPECT_EQ(dir.read("prefs.json.corrupt.1"), texts[1]);
    EXPECT_EQ(dir.read("prefs.json.corrupt.2"), texts[2]);
}

// A second writer on the folder opened the same temporary name with truncation: it emptied the
// first one's pending save, which the first then renamed over prefs.json.
TEST(PrefsStore, ASaveLeavesAnotherWritersPendingFileAlone) {
    TempDir dir;
    const std::string pending = "prefs.json." + std::to_string(::getpid()) + ".0.tmp";
    for (const std::string& name : {std::string("prefs.json.tmp"), pending})
        dir.write(name, "{\"int\": {\"a\": 1}}");
    jr::PrefsStore s(dir.path());
    s.set_int("b", 2);
    s.commit();
    EXPECT_TRUE(s.last_write_ok());
    for (const std::string& name : {std::string("prefs.json.tmp"), pending})
        EXPECT_EQ(dir.read(name), "{\"int\": {\"a\": 1}}") << name;
    EXPECT_EQ(jr::PrefsStore(dir.path()).get_int("b"), 2);
}

// A temporary left by a writer that was killed is removed; one of a writer still alive is not.
TEST(PrefsStore, TemporariesOfWritersThatAreGoneAreRemoved) {
    TempDir dir;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "prefs.json." + std::to_string(gone) + ".0.tmp";
    const std::string live = "prefs.json." + std::to_string(::getpid()) + ".999.tmp";
    const std::string other = "prefs.json.notes.tmp";
    for (const std::string& name : {stale, live, other}) dir.write(name, "{}");
    jr::PrefsStore s(dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    EXPECT_TRUE(std::filesystem::exists(dir / live));
    EXPECT_TRUE(std::filesystem::exists(dir / other));
}

TEST(PrefsStore, CreatesAMissingDataFolder) {
    TempDir dir;
    jr::PrefsStore s(dir / "deeper/still");
    s.set_int("k", 5);
    s.commit();
    EXPECT_TRUE(std::filesystem::exists(dir / "deeper/still/prefs.json"));
}

// A NaN or an infinity would be written as null and cost the whole file at the next launch.
TEST(PrefsStore, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    // The folder is shared by the three values, so later rounds also load the file left by the
    // round before.
    TempDir dir;
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float v : bad) {
        LogCapture log;
        {
            jr::PrefsStore s(dir.path());
            s.set_float("_real_Score", 57.5f);
            s.set_float("_real_Score", v);
            // A key without an old value must stay absent, not appear with a zero.
            s.set_float("_new_key", v);
            EXPECT_EQ(s.get_float("_real_Score"), 57.5f) << v;
            EXPECT_FALSE(s.has_float("_new_key")) << v;
        }
        // Two refused writes give two warnings; the valid 57.5 adds none.
        ASSERT_EQ(log.warnings.size(), 2u) << v;
        EXPECT_NE(log.warnings[0].find("_real_Score"), std::string::npos) << log.warnings[0];
        EXPECT_EQ(dir.read("prefs.json").find("null"), std::string::npos) << v;
        jr::PrefsStore again(dir.path());
        EXPECT_EQ(again.get_float("_real_Score"), 57.5f) << "the file must still load, " << v;
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt")) << v;
    }
}

} // namespace
