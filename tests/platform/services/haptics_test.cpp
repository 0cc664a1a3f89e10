/*
 * Checks the desktop haptics, which record requests instead of vibrating. Requests count only
 * after initialize, can be echoed to the log, and are kept in a list of limited length. The tests
 * read that list or the captured log.
 */
#include <gtest/gtest.h>

#include "platform/services/haptics.h"
#include "support/log_capture.h"

namespace {

using jr::HapticRequest;
using Kind = jr::HapticRequest::Kind;

TEST(Haptics, DesktopRecordsEachRequestAfterInitialisation) {
    jr::Haptics h;
    h.vibrate(25); // the vibrator is not open yet: ignored
    h.initialize();
    // A repeated initialize is harmless: it adds no entry and clears nothing.
    h.initialize();
    h.vibrate(700);
    h.vibrate_pattern({0, 50, 50, 50}, -1);
    h.vibrate_default();
    h.cancel();
    EXPECT_EQ(h.requests(), (std::vector<HapticRequest>{
                                {Kind::Once, 700, {}, -1},
                                {Kind::Pattern, 0, {0, 50, 50, 50}, -1},
                                {Kind::Default, 0, {}, -1},
                                {Kind::Cancel, 0, {}, -1},
                            }));
}

TEST(Haptics, LogFlagPrintsRequests) {
    jr::test::LogCapture log;
    jr::Haptics h;
    h.initialize();
    // Logging is off by default, so this request leaves no line in the log.
    h.vibrate(25);
    h.set_log(true);
    h.vibrate(700);
    h.vibrate_pattern({0, 50, 50, 50}, -1);
    h.vibrate_default();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"haptic 700 ms", "haptic pattern 0 50 50 50 repeat -1",
                                                   "haptic default"}));
    EXPECT_TRUE(log.warnings.empty());
}

TEST(Haptics, RecordKeepsTheLatestRequests) {
    jr::Haptics h;
    h.initialize();
    for (std::size_t i = 0; i < jr::Haptics::kMaxRecorded + 5; ++i) h.vibrate(static_cast<std::int64_t>(i));
    ASSERT_EQ(h.requests().size(), jr::Haptics::kMaxRecorded);
    // The values run from 0 to kMaxRecorded + 4, five more than fit, so 0 to 4 are dropped and 5
    // is now the oldest.
    EXPECT_EQ(h.requests().front().ms, 5);
    EXPECT_EQ(h.requests().back().ms, static_cast<std::int64_t>(jr::Haptics::kMaxRecorded + 4));
}

} // namespace
