// The progress a session check reports while it sweeps the hand counts: never more done than
// the scale it is told on, so that the bar does not stand full while the sweep goes on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/session_notes.h"
#include "tests/engine/recorded_session.h"
#include "tests/support/temp_dir.h"
#include "ui/check/session_check_content.h"

namespace velkor::test {
namespace {

TEST(DisputeProgress, TheSweepsProgressStaysWithinItsScale) {
    TempDir dir;
    const std::string recording = dir.file("framvinda.blb");
    std::vector<RecordedChannel> channels{{"Norður", 9, 9, 9}, {"Suður", 8, 8, 8}};
    writeRecordedSession(recording, channels, 17);
    SessionCheckOptions options;
    options.frameWidth = 20;  // 600 lines: 30 frames, each swept in turn
    SessionNotes notes;
    notes.handCounts = {{1, 9}, {2, 7}};
    options.dispute.notes = notes;
    std::vector<std::pair<int32_t, int32_t>> told;
    const std::optional<SessionCheckContent> content =
        gatherSessionCheck(recording, options, [&told](int32_t done, int32_t of) {
            told.emplace_back(done, of);
            return true;
        });
    ASSERT_TRUE(content);
    ASSERT_EQ(content->dispute.handCounts.size(), 2u);
    for (const auto& [done, of] : told) {
        EXPECT_GT(of, 0);
        EXPECT_GE(done, 0) << "of " << of;
        EXPECT_LE(done, of);
    }
}

}  // namespace
}  // namespace velkor::test
