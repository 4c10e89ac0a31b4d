// The texts of the session check's tables and lines, word for word: each figure from its own
// source (a session whose replay totals, session totals, end counters and "Total" all differ, a
// hand count given on the command line over the notes' own, a class counted with in place of the
// report's), the row of all channels summing the first and the last channel alone, a counter type
// and a hand count of 0 kept in the command that gives the same figures, and a note's heading
// naming its own channel.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "settings/session_notes.h"
#include "tests/engine/recorded_session.h"
#include "tests/support/temp_dir.h"
#include "ui/check/dispute_page.h"
#include "ui/check/session_check_content.h"
#include "ui/check/session_check_table.h"

namespace velkor::test {
namespace {

QStringList texts(const std::vector<std::string>& cells) {
    QStringList out;
    for (const std::string& c : cells) out << QString::fromStdString(c);
    return out;
}

// Replay 5, 9, 2 (sum 16); recorded 7, 4, 11 (sum 22) with "Total" 29; end counters 50, 60, 70.
const std::vector<RecordedChannel> distinctFigures{
    {"North", 5, 7, 50}, {"Middle µ", 9, 4, 60}, {"South – é", 2, 11, 70}};

TEST(SessionCheckTexts, EveryFigureOfThePageAndOfTheHandCountsComesFromItsOwnSource) {
    TempDir dir;
    const std::string recording = dir.file("distinct.blb");
    writeRecordedSession(recording, distinctFigures, 29);
    SessionCheckOptions options;
    SessionNotes notes;
    notes.handCounts = {{2, 8}, {3, 40}};
    options.dispute.notes = notes;
    // Given for this check: channel 1's, and channel 3's 0 over the notes' 40.
    options.dispute.handCounts = {{1, 6}, {3, 0}};
    const std::optional<SessionCheckContent> content = gatherSessionCheck(recording, options);
    ASSERT_TRUE(content);

    const CheckTableTexts table = checkTableTexts(*content);
    const std::vector<std::vector<std::string>> rows = {
        {"North", "1 g", "7", "5", "-28.6 %", "5", "0", "0", "0", "0", "0", "0", "0"},
        {"Middle µ", "1 g", "4", "9", "+125.0 %", "9", "0", "0", "0", "0", "0", "0", "0"},
        {"South – é", "1 g", "11", "2", "-81.8 %", "2", "0", "0", "0", "0", "0", "0", "0"},
        {"All channels", "", "29", "16", "-44.8 %", "16", "0", "0", "0", "0", "0", "0", "0"},
    };
    ASSERT_EQ(table.rows.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(table.rows[r], texts(rows[r])) << rows[r][0];

    // Each hand count against its own channel's replay and session total.
    const DisputeTableTexts hand = handCountTableTexts(*content);
    const std::vector<std::vector<std::string>> handRows = {
        {"North", "1 g", "6", "5 (-1, -16.7 %)", "7 (+1, +16.7 %)"},
        {"Middle µ", "1 g", "8", "9 (+1, +12.5 %)", "4 (-4, -50.0 %)"},
        {"South – é", "1 g", "0", "2 (+2)", "11 (+11)"},
    };
    ASSERT_EQ(hand.rows.size(), handRows.size());
    for (size_t r = 0; r < handRows.size(); ++r)
        EXPECT_EQ(hand.rows[r], texts(handRows[r])) << handRows[r][0];

    // The sweep's class 2 ("1 g") is each channel's plain count, against its own hand count.
    const DisputeTableTexts sweep = sweepTableTexts(*content);
    EXPECT_EQ(sweep.header,
              texts({"Class", "North: replay", "North: difference to the hand count",
                     "Middle µ: replay", "Middle µ: difference to the hand count",
                     "South – é: replay", "South – é: difference to the hand count"}));
    ASSERT_EQ(sweep.rows.size(), size_t(fishClassCount));
    const QStringList plain = sweep.rows[2];
    ASSERT_EQ(plain.size(), 7);
    EXPECT_EQ(plain[0], "1 g");
    EXPECT_EQ(plain[1].split(' ').front(), "5");
    EXPECT_EQ(plain[2], "(-1, -16.7 %)");
    EXPECT_EQ(plain[3].split(' ').front(), "9");
    EXPECT_EQ(plain[4], "(+1, +12.5 %)");
    EXPECT_EQ(plain[5].split(' ').front(), "2");
    EXPECT_EQ(plain[6], "(+2)");

    // The nearest class of each channel named with that channel and its hand count.
    const QStringList lines = sweepNotesTexts(*content);
    ASSERT_EQ(lines.size(), 4);
    const char* heads[] = {"North: reference 6, nearest ", "Middle µ: reference 8, nearest ",
                           "South – é: reference 0, nearest "};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i + 1].startsWith(QString::fromUtf8(heads[i])))
            << lines[i + 1].toStdString();

    EXPECT_EQ(sweepCommand(*content).toStdString(),
              "velkor-count --class-sweep --frame-width 1116 --reference 1=6 --reference 2=8 "
              "--reference 3=0 distinct.blb");
}

// With the last channel counted with another class, its hand count's row names the class counted
// with and that count, while the sweep still marks the report's class.
TEST(SessionCheckTexts, AHandCountRowNamesTheClassCountedWith) {
    TempDir dir;
    const std::string recording = dir.file("distinct.blb");
    writeRecordedSession(recording, distinctFigures, 29);
    SessionCheckOptions options;
    options.dispute.notes = SessionNotes{};
    options.classes = {-1, -1, -1, 0, -1};
    options.dispute.handCounts = {{3, 1}};
    const std::optional<SessionCheckContent> content = gatherSessionCheck(recording, options);
    ASSERT_TRUE(content);
    const std::string replay = std::to_string(content->channels[3].replay);
    const CheckTableTexts table = checkTableTexts(*content);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[2].mid(0, 4), texts({"South – é", "0.1 g", "11", replay}));
    EXPECT_EQ(table.rows[0][1], "1 g");
    const DisputeTableTexts hand = handCountTableTexts(*content);
    ASSERT_EQ(hand.rows.size(), 1u);
    EXPECT_EQ(hand.rows[0].mid(0, 3), texts({"South – é", "0.1 g", "1"}));
    EXPECT_EQ(hand.rows[0][3].split(' ').front().toStdString(), replay);
    const DisputeTableTexts sweep = sweepTableTexts(*content);
    ASSERT_EQ(sweep.rows.size(), size_t(fishClassCount));
    EXPECT_TRUE(sweep.rows[2][1].contains('*')) << sweep.rows[2][1].toStdString();
    EXPECT_FALSE(sweep.rows[0][1].contains('*')) << sweep.rows[0][1].toStdString();
}

// A session of four channels whose figures stand in one channel only.
SessionCheckContent fourChannels() {
    SessionCheckContent c;
    c.fileName = "fjórar.blb";
    c.recording = c.fileName;
    c.channelCount = 4;
    c.frameWidth = 700;
    for (int ch = 1; ch <= 4; ++ch) {
        c.channels[ch].name = "Rás " + std::to_string(ch);
        c.channels[ch].reportClass = c.channels[ch].usedClass = 2;
    }
    return c;
}

TEST(SessionCheckTexts, TheRowOfAllChannelsSumsTheFirstAndTheLastChannelAlone) {
    const std::array<int64_t, verdictColumns> verdicts{3, 1, 4, 1, 5, 9, 2, 6};
    for (const int32_t only : {1, 4}) {
        SCOPED_TRACE("channel " + std::to_string(only));
        SessionCheckContent c = fourChannels();
        c.channels[only].verdicts = verdicts;
        const CheckTableTexts t = checkTableTexts(c);
        ASSERT_EQ(t.rows.size(), 5u);
        for (int ch = 1; ch <= 4; ++ch)
            EXPECT_EQ(t.rows[size_t(ch - 1)][0].toStdString(), "Rás " + std::to_string(ch));
        const QStringList all = t.rows.back();
        ASSERT_EQ(all.size(), 5 + verdictColumns);
        EXPECT_EQ(all.mid(5), texts({"3", "1", "4", "1", "5", "9", "2", "6"}));
        EXPECT_EQ(t.rows[size_t(only - 1)].mid(5), all.mid(5));
    }
}

TEST(SessionCheckTexts, TheSweepCommandKeepsACounterTypeAndHandCountsOf0) {
    struct Case {
        int32_t counterType;
        std::map<int32_t, int64_t> handCounts;
        std::string command;
    };
    const Case cases[] = {
        {0,
         {{1, 0}},
         "velkor-count --class-sweep --frame-width 700 --counter-type 0 --reference 1=0"},
        {-1, {{4, 0}}, "velkor-count --class-sweep --frame-width 700 --reference 4=0"},
        {5,
         {{1, 12}, {4, 0}},
         "velkor-count --class-sweep --frame-width 700 --counter-type 5 --reference 1=12 "
         "--reference 4=0"},
    };
    for (const Case& k : cases) {
        SessionCheckContent c = fourChannels();
        c.counterType = k.counterType;
        for (const auto& [channel, count] : k.handCounts)
            c.dispute.handCounts.push_back({channel, count, {}});
        EXPECT_EQ(sweepCommand(c).toStdString(), k.command + " fjórar.blb");
    }
}

TEST(SessionCheckTexts, ANotesHeadingNamesItsOwnChannelAndFrame) {
    SessionCheckContent c = fourChannels();
    c.channelCount = 2;
    c.channels[1].name = "Vinstri";
    c.channels[2].name = "Hægri – µ";
    struct Case {
        int32_t channel;
        int64_t frame;
        std::string heading;
    };
    const Case cases[] = {
        {0, 1, "08:00:05  frame 1  whole frame"},
        {1, 41, "08:00:05  frame 41  Vinstri"},
        {2, 7, "08:00:05  frame 7  Hægri – µ"},
        {3, 12, "08:00:05  frame 12  channel 3"},
    };
    for (const Case& k : cases) {
        NoteCheck n;
        n.note.channel = k.channel;
        n.frame = k.frame;
        n.time = 46000 + (8 * 3600 + 5) / 86400.0;
        EXPECT_EQ(noteHeading(c, n).toStdString(), k.heading);
    }
}

}  // namespace
}  // namespace velkor::test
