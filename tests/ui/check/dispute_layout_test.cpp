// Where the dispute pages put things, read from the painter: a note's frame two points under the
// note's last line and clear of the note after it, and the tables' header words kept whole where
// the page has the room for them. Besides, the page of a folder's recordings that could not be
// counted: its title, each name at the margin and its problem indented under it.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QSet>
#include <optional>
#include <string>
#include <vector>

#include "settings/session_notes.h"
#include "tests/engine/recorded_session.h"
#include "tests/support/recording_page.h"
#include "tests/support/temp_dir.h"
#include "ui/check/dispute_page.h"
#include "ui/check/page_look.h"
#include "ui/check/session_check_content.h"
#include "ui/check/session_check_page.h"
#include "ui/check/session_check_table.h"
#include "ui/check/unchecked_page.h"

namespace velkor::test {
namespace {

struct Drawn {
    std::vector<PlacedText> texts;
    std::vector<PlacedImage> images;
};

// The dispute pages of `content`, recorded, each page numbered from 1.
Drawn disputePages(const SessionCheckContent& content) {
    RecordingPage page;
    {
        QPainter painter(&page);
        const bool drawn = paintDisputePages(painter, content, [&page] {
            ++page.engine.page;
            return true;
        });
        EXPECT_TRUE(drawn);
    }
    return {page.engine.texts, page.engine.images};
}

// The text drawn as `text`, its runs of blanks drawn as one.
const PlacedText* textOf(const Drawn& pages, const QString& text) {
    for (const PlacedText& t : pages.texts)
        if (t.text.simplified() == text.simplified()) return &t;
    return nullptr;
}

SessionCheckContent gathered(const std::string& recording, const SessionNotes& notes) {
    SessionCheckOptions options;
    options.frameWidth = 100;  // 600 lines: frames 1..6
    options.dispute.notes = notes;
    const std::optional<SessionCheckContent> content = gatherSessionCheck(recording, options);
    EXPECT_TRUE(content);
    return content ? *content : SessionCheckContent{};
}

// Each note's frame stands two points under the note's last line; the next note's heading
// starts a small blank line and eight points under the frame, and every frame stays inside the
// margins.
TEST(DisputeLayout, ANotesFrameStandsClearOfItsTextAndOfTheNextNote) {
    TempDir dir;
    const std::string recording = dir.file("nótur.blb");
    writeRecordedSession(recording, {{"Norður", 4, 4, 4}, {"Suður", 3, 3, 3}}, 7);
    SessionNotes notes;
    notes.notes = {{150, 1, "Tveir fiskar saman", ""},
                   {350, 0, "Fyrsta lína\nÖnnur lína", ""},
                   {450, 2, "Síðasta", ""}};
    const SessionCheckContent content = gathered(recording, notes);
    ASSERT_EQ(content.notedFrames.size(), 3u);
    const Drawn pages = disputePages(content);
    ASSERT_EQ(pages.images.size(), 3u);

    const QFont body = checkPageFont(9), bold = checkPageFont(9, true);
    const double smallLine = QFontMetricsF(checkPageFont(8)).height();
    const char* lastLines[] = {"Tveir fiskar saman", "Önnur lína", "Síðasta"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(lastLines[i]);
        const PlacedImage& frame = pages.images[i];
        EXPECT_GE(frame.target.top(), checkPageMargin);
        EXPECT_LE(frame.target.bottom(), checkPageHeight - checkPageMargin);
        const PlacedText* last = textOf(pages, QString::fromUtf8(lastLines[i]));
        ASSERT_TRUE(last);
        ASSERT_EQ(last->page, frame.page);
        const QFontMetricsF m(body);
        EXPECT_NEAR(frame.target.top() - (last->baseline.y() - m.ascent() + m.height()), 2, 0.01);
        if (i + 1 == 3) continue;
        const QString nextHeading = noteHeading(content, content.dispute.notes[i + 1]);
        const PlacedText* next = textOf(pages, nextHeading);
        ASSERT_TRUE(next) << nextHeading.toStdString();
        if (next->page != frame.page) continue;
        const double nextTop = next->baseline.y() - QFontMetricsF(bold).ascent();
        EXPECT_NEAR(nextTop - frame.target.bottom(), 4 + smallLine + 4, 0.01);
    }
}

// The tables' columns are at least as wide as their headers' widest words: where the table fits
// on the page, a header wraps only between words, also when a channel's long name leaves little
// room to spare for the headers.
TEST(DisputeLayout, HeaderWordsStayWholeWhereTheTableFits) {
    struct Case {
        const char* name;
        const char* channel;
        int64_t handCount;
    };
    const Case cases[] = {
        {"short name", "Norður", 3},
        {"long name", "Nordbecken Zählkanal Südseite Ausgang Nr 1", 3},
        {"longer name", "Nordbecken Zählkanal Südseite Ausgang Nummer Eins", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        const std::string recording = dir.file("haus.blb");
        writeRecordedSession(recording, {{k.channel, 5, 5, 5}}, 5);
        SessionNotes notes;
        notes.handCounts = {{1, k.handCount}};
        const SessionCheckContent content = gathered(recording, notes);
        QSet<QString> words;
        for (const DisputeTableTexts& t : {handCountTableTexts(content), sweepTableTexts(content)})
            for (const QString& h : t.header)
                for (const QString& w : h.split(' ', Qt::SkipEmptyParts)) words.insert(w);
        const Drawn pages = disputePages(content);
        int headerLines = 0;
        for (const PlacedText& t : pages.texts) {
            if (!t.font.bold() || t.font.pixelSize() != 8) continue;
            ++headerLines;
            for (const QString& w : t.text.split(' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(words.contains(w))
                    << "\"" << w.toStdString() << "\" of \"" << t.text.toStdString() << "\"";
        }
        EXPECT_GE(headerLines, 8);
    }
}

// The page says what it lists; each recording's name stands at the margin and its problem twelve
// points in, on the line under it.
TEST(UncheckedLayout, TheTitleThenEachNameWithItsProblemIndentedUnderIt) {
    const std::vector<UncheckedRecording> unchecked{
        {"sýni-1.blb", "the report beside it is missing"}, {"sýni-2.blb", "it is empty"}};
    RecordingPage page;
    {
        QPainter painter(&page);
        paintUncheckedPage(painter, unchecked);
    }
    const std::vector<PlacedText>& texts = page.engine.texts;
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "Recordings without a page: they could not be counted");
    const double line = QFontMetricsF(checkPageFont(9)).height();
    for (size_t i = 0; i < unchecked.size(); ++i) {
        const PlacedText& name = texts[1 + 2 * i];
        const PlacedText& problem = texts[2 + 2 * i];
        EXPECT_EQ(name.text.toStdString(), unchecked[i].recording);
        EXPECT_EQ(problem.text.toStdString(), unchecked[i].problem);
        EXPECT_NEAR(name.baseline.x(), checkPageMargin, 0.01);
        EXPECT_NEAR(problem.baseline.x(), checkPageMargin + 12, 0.01);
        EXPECT_NEAR(problem.baseline.y() - name.baseline.y(), line, 0.01);
    }
}

}  // namespace
}  // namespace velkor::test
