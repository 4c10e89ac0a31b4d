// Where the session check puts things, read from the painter itself: the page is drawn onto a
// device whose engine records every text with its position and font, so a test can measure the
// distances a reader sees between the header's lines, the rule and the table, the charts and the
// frame. Besides, the table's choice between one table and more, with a measure of text widths
// that makes every width exact, and a chart squeezed to nothing.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "settings/recorded_figures.h"
#include "tests/support/recording_page.h"
#include "ui/chart/chart_axis.h"
#include "ui/chart/chart_painter.h"
#include "ui/check/page_look.h"
#include "ui/check/session_check_page.h"
#include "ui/check/session_check_table.h"

namespace velkor::test {
namespace {

std::vector<PlacedText> textsOfPage(const SessionCheckContent& content) {
    RecordingPage page;
    {
        QPainter painter(&page);
        paintSessionCheck(painter, content);
    }
    return page.engine.texts;
}

// The lines across the whole width between the page's margins, top to bottom: the rules.
std::vector<double> rulesOfPage(const SessionCheckContent& content) {
    RecordingPage page;
    {
        QPainter painter(&page);
        paintSessionCheck(painter, content);
    }
    std::vector<double> rules;
    for (const PlacedLine& l : page.engine.lines)
        if (l.line.dy() == 0 && std::abs(l.line.x1() - checkPageMargin) < 0.01 &&
            std::abs(l.line.x2() - (checkPageWidth - checkPageMargin)) < 0.01)
            rules.push_back(l.line.y1());
    std::sort(rules.begin(), rules.end());
    return rules;
}

// The first text that begins with `start`.
std::optional<PlacedText> find(const std::vector<PlacedText>& texts, const QString& start) {
    for (const PlacedText& t : texts)
        if (t.text.startsWith(start)) return t;
    return std::nullopt;
}

// A session of `channels` channels, each with its own figures and curves, and (`rejected`) a
// frame with a rejected object.
SessionCheckContent session(int channels, bool longNames, bool rejected) {
    SessionCheckContent c;
    c.fileName = c.recording = "kvi-7.blb";
    c.tank = "Kví 7";
    c.generation = "G7";
    c.start = 46000.25;
    c.end = c.start + 0.25;
    c.lines = 6 * 3600 * linesPerSecond;
    c.frames = 6 * 3600;
    c.frameWidth = linesPerSecond;
    c.counterWidthMm = 500;
    c.channelCount = channels;
    c.version = "test";
    for (int ch = 1; ch <= channels; ++ch) {
        ChannelCheck& k = c.channels[ch];
        k.name = longNames ? "Becken Süd – Zählkanal é µ … Nummer " + std::to_string(ch)
                           : "Counter " + std::to_string(ch);
        k.reportClass = k.usedClass = ch + 3;
        k.recorded = 120000 * ch + 7;
        k.replay = 118000 * ch + 3;
        k.difference = differencePercent(k.replay, k.recorded);
        k.verdicts = {100000 + ch, 2000, 300, 40, 5, 6, 7, 8};
        for (int m = 0; m <= 360; m += 10) {
            k.recordedCurve.emplace_back(0.25 + m / 1440.0, 300 + 10 * ch);
            k.replayCurve.emplace_back(0.25 + m / 1440.0, 290 + 10 * ch);
        }
        k.mostDifferent.push_back({30, c.start + 30 / 1440.0, 250, 330, 1});
        c.replayTotal += k.replay;
    }
    c.recordedTotal = 0;
    for (int ch = 1; ch <= channels; ++ch) *c.recordedTotal += *c.channels[ch].recorded;
    c.totalDifference = differencePercent(c.replayTotal, c.recordedTotal);
    if (rejected) {
        c.strip.frame = 12;
        c.strip.rejected = 1;
        c.strip.firstLine = 11 * linesPerSecond + 1;
        c.strip.columns = linesPerSecond;
        c.strip.time = c.start + 11.0 / 86400;
    }
    return c;
}

double ascentOf(const QFont& f) {
    return QFontMetricsF(f).ascent();
}

// The header's rows of "key: value" pairs follow each other a line and two points apart, and the
// table's heading stands six points below the rule under the header (the rule two points below
// the last row).
TEST(SessionCheckLayout, TheHeadersRowsAndTheTablesHeadingKeepTheirSpacing) {
    const std::vector<PlacedText> texts = textsOfPage(session(2, false, true));
    const auto settings = find(texts, "Settings:"), heading = find(texts, "Totals and verdicts");
    ASSERT_TRUE(settings && heading);
    // The keys' lines, from "Tank:" to "Settings:" (a row of pairs too long for a line takes two).
    std::vector<double> lines;
    for (const PlacedText& t : texts)
        if (t.text.endsWith(':') && t.font.bold() && t.font.pixelSize() == 9 &&
            (lines.empty() || t.baseline.y() > lines.back() + 0.5))
            lines.push_back(t.baseline.y());
    ASSERT_GE(lines.size(), 4u);
    const double row = QFontMetricsF(checkPageFont(9)).height() + 2;
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(lines[i] - lines[i - 1], row, 0.01);
    EXPECT_DOUBLE_EQ(lines.back(), settings->baseline.y());
    // The last row's top, a row below it the rule's place, and the heading's top.
    const double afterRows = settings->baseline.y() - ascentOf(settings->font) + row;
    const double headingTop = heading->baseline.y() - ascentOf(heading->font);
    EXPECT_NEAR(headingTop - afterRows, 8, 0.01);
    // The rule two points below the rows, the first across the page.
    const std::vector<double> rules = rulesOfPage(session(2, false, true));
    ASSERT_FALSE(rules.empty());
    EXPECT_NEAR(rules.front() - afterRows, 2, 0.01);
}

// Under the table, two points below its last row, its small print in a smaller font than the
// table's figures; the charts' heading eight points below the small print's last line.
TEST(SessionCheckLayout, TheTablesSmallPrintKeepsItsPlaceAndItsSize) {
    for (int channels : {1, 4}) {
        SCOPED_TRACE(channels);
        const SessionCheckContent c = session(channels, channels == 4, true);
        const std::vector<PlacedText> texts = textsOfPage(c);
        const auto heading = find(texts, "Totals and verdicts");
        const auto note = find(texts, "Difference: (replay");
        const auto charts = find(texts, "Throughput in fish per minute");
        ASSERT_TRUE(heading && note && charts);
        const double tableTop = heading->baseline.y() - ascentOf(heading->font) +
                                QFontMetricsF(heading->font).height() + 2;
        const CheckTableLayout table = layOutCheckTable(
            checkTableTexts(c), checkPageMargin, tableTop, checkPageWidth - 2 * checkPageMargin);
        EXPECT_LT(note->font.pixelSize(), table.cellPixels);
        EXPECT_NEAR(note->baseline.y() - ascentOf(note->font) - table.bottom, 2, 0.25);
        // The small print's last line: the lowest text in its font above the charts' heading.
        double lastLine = note->baseline.y();
        for (const PlacedText& t : texts)
            if (t.font == note->font && t.baseline.y() < charts->baseline.y())
                lastLine = std::max(lastLine, t.baseline.y());
        const double noteBottom =
            lastLine - ascentOf(note->font) + QFontMetricsF(note->font).height();
        EXPECT_NEAR(charts->baseline.y() - ascentOf(charts->font) - noteBottom, 8, 0.25);
    }
}

// Where the page has the room, every row of charts is 140 points high and the frame with the
// rejected objects takes the rest, between its floor and its ceiling.
TEST(SessionCheckLayout, TheChartsKeepTheirHeightAndTheFrameTakesTheRest) {
    struct Case {
        const char* name;
        int channels;
        bool longNames;
        int chartRows;
    };
    const Case cases[] = {
        {"four long names", 4, true, 2},
        {"three long names", 3, true, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SessionCheckContent c = session(k.channels, k.longNames, true);
        const std::vector<PlacedText> texts = textsOfPage(c);
        const auto charts = find(texts, "Throughput in fish per minute");
        const auto frame = find(texts, "The frame with the most rejected objects");
        const auto footer = find(texts, "The same figures:");
        ASSERT_TRUE(charts && frame && footer);
        const QFontMetricsF heading(charts->font);
        const double chartsTop = charts->baseline.y() - heading.ascent() + heading.height() + 2 + 2;
        const double frameTop = frame->baseline.y() - heading.ascent();
        const double frameBottom = footer->baseline.y() - ascentOf(footer->font) - 4;
        // The case is one where the frame is neither at its floor nor at its ceiling.
        ASSERT_GT(frameBottom - frameTop, 110.5);
        ASSERT_LT(frameBottom - frameTop, 174.5);
        EXPECT_NEAR(frameTop - 14 - chartsTop, k.chartRows * 140 + (k.chartRows - 1) * 10, 0.01);
    }
}

// The minutes that differ most all at the session's end: their ranks, pushed right clear of each
// other, move back left as a row until the last ends two points past the plot's right end.
TEST(SessionCheckLayout, RanksCrowdedAtTheEndMoveBackToThePlotsEnd) {
    SessionCheckContent c = session(1, false, true);
    ChannelCheck& k = c.channels[1];
    k.mostDifferent.clear();
    for (const int m : {357, 358, 359})
        k.mostDifferent.push_back({m, c.start + m / 1440.0, 250, 330, 1});
    std::vector<PlacedText> ranks;
    for (const PlacedText& t : textsOfPage(c))
        if ((t.text == "1" || t.text == "2" || t.text == "3") && t.font.pixelSize() == 8)
            ranks.push_back(t);
    ASSERT_EQ(ranks.size(), 3u);
    std::sort(ranks.begin(), ranks.end(), [](const PlacedText& a, const PlacedText& b) {
        return a.baseline.x() < b.baseline.x();
    });
    // The plot's right end depends on the chart's content and its area's width only.
    ChartContent chart;
    chart.recorded = curveOnAxis(k.recordedCurve, c.start);
    chart.replay = curveOnAxis(k.replayCurve, c.start);
    std::vector<double> times;
    for (const QPointF& p : chart.recorded) times.push_back(p.x());
    for (const QPointF& p : chart.replay) times.push_back(p.x());
    const TimeSpan span = chartTimeSpan(c.start, c.end, times);
    chart.first = span.first;
    chart.last = span.last;
    chart.verticalMaximum = curvesMaximum(chart.recorded, chart.replay);
    const QFont font = checkPageFont(8);
    const double plotRight =
        chartLayout(QRectF(34, 300, checkPageWidth - 68, 200), chart, font).plot.right();
    // Each rank's box is its text and a point, the text in its middle.
    const QFontMetricsF fm(font);
    const auto boxRight = [&](const PlacedText& t) {
        return t.baseline.x() + fm.horizontalAdvance(t.text) + 0.5;
    };
    const auto boxLeft = [&](const PlacedText& t) { return t.baseline.x() - 0.5; };
    EXPECT_NEAR(boxRight(ranks[2]), plotRight + 2, 0.05);
    for (size_t i = 1; i < ranks.size(); ++i)
        EXPECT_NEAR(boxLeft(ranks[i]) - boxRight(ranks[i - 1]), 3, 0.05);
}

// A measure that makes every text one point a letter wide, whatever the font.
double letters(const QString& text, const QFont&) {
    return text.size();
}

// Header, one channel and the row of all channels, every figure `digits` letters wide.
CheckTableTexts table(const QString& name, int digits) {
    CheckTableTexts t;
    t.header = {"Channel", "Class", "Recorded", "Replay", "Difference"};
    for (int v = 0; v < verdictColumns; ++v) t.header << QString("V%1").arg(v);
    QStringList channel{name}, all{"All"};
    for (int col = 1; col < t.header.size(); ++col) {
        channel << QString(digits, '1');
        all << QString(digits, '2');
    }
    t.rows = {channel, all};
    return t;
}

// The channel's column narrows, its name wrapped, down to sixty points of text and no further;
// more verdict tables come only when two at the smallest font will not do.
TEST(SessionCheckLayout, OneTableWhileTheNameColumnKeepsSixtyPointsOfText) {
    // Each column: its widest text, a point of ink and three points either side.
    const double figureColumn = 12 + 1 + 6;
    const double others = 12 * figureColumn;
    // Longer than sixty letters, each word shorter.
    const QString name = "Zählkanal Süd é µ … Nummer eins am Becken sieben nahe dem Einlauf Nord";
    const double narrowest = 60 + 1 + 6;
    struct Case {
        const char* what;
        double width;
        size_t tables;
        int pixels;
    };
    const Case cases[] = {
        {"the name at sixty points", others + narrowest, 1, 9},
        {"a point less", others + narrowest - 1, 2, 9},
        // Five verdicts a table beside the name: the verdicts need two tables of their own,
        // which only the smallest font may have (this measure is the same at every font).
        {"room for five verdicts", 5 * figureColumn + narrowest, 3, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const CheckTableLayout layout = layOutCheckTable(table(name, 12), 0, 0, k.width, letters);
        EXPECT_EQ(layout.tables.size(), k.tables);
        EXPECT_EQ(layout.cellPixels, k.pixels);
        for (const CheckTable& t : layout.tables) EXPECT_LE(t.bounds.right(), k.width + 1e-9);
    }
}

// A header no wider than its column's figures stands on one line, however many words it has; a
// header wider than every figure wraps by words, each line within the column's text.
TEST(SessionCheckLayout, AHeaderWrapsOnlyWhereItsColumnIsNarrowerThanIt) {
    CheckTableTexts t = table("Counter 1", 10);
    t.header[2] = "Re cor ded";  // ten letters, as wide as the figures under it
    t.header[3] = "Replay in the window";
    const CheckTableLayout layout = layOutCheckTable(t, 0, 0, 1000, letters);
    ASSERT_EQ(layout.tables.size(), 1u);
    for (const CheckTableCell& cell : layout.tables[0].cells) {
        if (!cell.heading) continue;
        SCOPED_TRACE(cell.lines.join(" | ").toStdString());
        const bool wider = cell.lines.join(' ') == "Replay in the window";
        EXPECT_EQ(cell.lines.size(), wider ? 2 : 1);
        for (const QString& line : cell.lines) EXPECT_LE(line.size(), cell.text.width());
    }
}

// The page's type steps down from the title: the title, the headings, the text and the small
// print each in their own size, the same on every page; a session without a rejected object says
// so in the text's size where the frame would be.
TEST(SessionCheckLayout, ThePagesTypeStepsDownFromTheTitle) {
    struct Case {
        const char* start;
        int pixels;
        bool bold;
    };
    const Case cases[] = {
        {"Session check: kvi-7.blb", 15, true},
        {"Tank:", 9, true},
        {"Kví 7", 9, false},
        {"Totals and verdicts of the whole session", 10, true},
        {"Difference: (replay", 8, false},
        {"Throughput in fish per minute", 10, true},
        {"The frame with the most rejected objects", 10, true},
        {"No object was rejected in this session.", 9, false},
    };
    const std::vector<PlacedText> texts = textsOfPage(session(2, false, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const auto t = find(texts, QString::fromUtf8(c.start));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->font.pixelSize(), c.pixels);
        EXPECT_EQ(t->font.bold(), c.bold);
    }
}

// The first row of charts begins two points below the charts' heading (the heading's own two
// points after its line), with each chart's title: the channel's name and its class.
TEST(SessionCheckLayout, TheChartsBeginTwoPointsBelowTheirHeading) {
    for (int channels : {1, 4}) {
        SCOPED_TRACE(channels);
        const std::vector<PlacedText> texts = textsOfPage(session(channels, false, true));
        const auto heading = find(texts, "Throughput in fish per minute");
        ASSERT_TRUE(heading);
        std::optional<PlacedText> title;  // the first chart's, below the heading
        for (const PlacedText& t : texts)
            if (!title && t.text.startsWith("Counter 1 ") && t.baseline.y() > heading->baseline.y())
                title = t;
        ASSERT_TRUE(title);
        const double headingEnd = heading->baseline.y() - ascentOf(heading->font) +
                                  QFontMetricsF(heading->font).height() + 2;
        EXPECT_NEAR(title->baseline.y() - ascentOf(title->font) - headingEnd, 2, 0.25);
    }
}

// A measure by which the figures narrow with the font, the other texts keep their width.
double figuresNarrowWithTheFont(const QString& text, const QFont& font) {
    const bool figure = !text.isEmpty() && text.front().isDigit();
    return figure ? text.size() * font.pixelSize() / 9.0 : text.size();
}

// The verdicts fit one table of their own at 8 pixels, not at 9, and in two tables at 9: the
// verdicts' one table at the smaller font comes before two at the largest.
TEST(SessionCheckLayout, TheVerdictsInOneTableAtASmallerFontBeforeTwoAtTheLargest) {
    CheckTableTexts t;
    t.header = {"Channel", "Class", "Recorded", "Replay", "Difference"};
    for (int v = 0; v < verdictColumns; ++v) t.header << QString("V%1").arg(v);
    t.rows = {{"Counter 1", "a", "5", "5", "-"}, {"All", "", "5", "5", "-"}};
    for (QStringList& row : t.rows)
        for (int v = 0; v < verdictColumns; ++v) row << QString(18, '7');
    // The name's column 9 + 7 points; a verdict's 18 + 7 at 9 pixels, 16 + 7 at 8: eight of them
    // beside the name take 216 points at 9 pixels and 200 at 8.
    const CheckTableLayout layout = layOutCheckTable(t, 0, 0, 205, figuresNarrowWithTheFont);
    EXPECT_EQ(layout.tables.size(), 2u);
    EXPECT_EQ(layout.cellPixels, 8);
}

// A chart squeezed to nothing keeps a plot of one point, where its curves and axes still
// divide by the plot's size, and draws without fault.
TEST(SessionCheckLayout, AChartSqueezedToNothingKeepsAPlotOfOnePoint) {
    ChartContent content;
    content.first = 0.25;
    content.last = 0.26;
    content.recorded = {{0.25, 10}, {0.26, 20}};
    content.replay = {{0.25, 12}, {0.26, 18}};
    content.verticalMaximum = 20;
    content.channelName = "Kví 4";
    for (const QRectF area : {QRectF(5, 5, 0, 0), QRectF(5, 5, 20, 10), QRectF(5, 5, 40, 4)}) {
        SCOPED_TRACE(::testing::Message() << area.width() << " x " << area.height());
        const ChartLayout layout = chartLayout(area, content, QFont());
        EXPECT_DOUBLE_EQ(layout.plot.width(), 1);
        EXPECT_DOUBLE_EQ(layout.plot.height(), 1);
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintThroughputChart(painter, area, content);
    }
}

}  // namespace
}  // namespace velkor::test
