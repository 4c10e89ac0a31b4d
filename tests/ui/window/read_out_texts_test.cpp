// The read-outs' texts and widths as plain functions, the status bar as a widget of its own, and
// the report of every read-out's room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include "replay/replay_engine.h"
#include "settings/Tsett.h"
#include "settings/session_report.h"
#include "tests/support/session_fixture.h"
#include "ui/counters/read_out_widths.h"
#include "ui/window/read_out_report.h"
#include "ui/window/session_title.h"
#include "ui/window/status_bar_panel.h"

namespace velkor::test {
namespace {

TEST(ReadOutWidths, RoomForTheWidestTextsAndNeverBelowTheDesign) {
    QFont font = QApplication::font();
    for (const int points : {6, 9, 14, 20}) {
        font.setPointSize(points);
        const QFontMetrics m(font);
        const ReadOutWidths w = readOutWidths(font, 16, 31, 32, 80, 111);
        EXPECT_GE(w.field, 80);
        EXPECT_GE(w.panel, 111);
        EXPECT_GT(w.field, m.horizontalAdvance(widestCount)) << points;
        EXPECT_GE(w.panel, 16 + m.horizontalAdvance(widestRecordedText())) << points;
        EXPECT_GE(w.panel, 31 + m.horizontalAdvance(widestTime)) << points;
    }
}

// Whichever read-out reaches furthest right sets the panel's width: its left edge, its widest
// text and the margin, to the pixel.
TEST(ReadOutWidths, ThePanelEndsAfterTheReadOutThatReachesFurthest) {
    QFont font = QApplication::font();
    font.setPointSize(9);
    const QFontMetrics normal(font);
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int margin = 6;
    const int recorded = normal.horizontalAdvance(widestRecordedText());
    const struct {
        int fieldLeft, timeLeft, totalLeft, designField, panel;
    } cases[] = {
        {1000, 31, 32, 500, 1000 + 500 + margin},  // a count field wider than any text
        {1000, 31, 32, 10,
         1000 + std::max(readOutWidths(font, 0, 0, 0, 10, 0).field, recorded) + margin},
        {16, 1000, 32, 80, 1000 + normal.horizontalAdvance(widestTime) + margin},
        {16, 31, 1000, 80, 1000 + bold.horizontalAdvance(widestTotal) + margin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            readOutWidths(font, c.fieldLeft, c.timeLeft, c.totalLeft, c.designField, 111).panel,
            c.panel)
            << c.fieldLeft << " " << c.timeLeft << " " << c.totalLeft;
    }
}

TEST(SessionTitle, FileTankDateAndTimes) {
    SessionReport report;
    report.tank = "T\xc3\xb8nk 3";
    const double start = 45000.0 + 23.0 / 24 + 58.0 / 1440;  // 23:58:00
    const double end = 45001.0 + 4.0 / 1440;                 // 00:04:00 the next day
    // The tank as the report has it, and past midnight the end's own date, as the session
    // check puts it.
    EXPECT_EQ(sessionTitle("/data/a/night.blb", report, start, end),
              QString::fromUtf8("night.blb \u2013 T\u00f8nk 3 \u2013 "
                                "15 Mar 2023 23:58:00\u201316 Mar 2023 00:04:00 \u2013 Velkor"));
    report.tank = "Tank 41";
    EXPECT_EQ(sessionTitle("day.blb", report, start - 0.5, end - 0.5),
              QString::fromUtf8("day.blb \u2013 Tank 41 \u2013 "
                                "15 Mar 2023 11:58:00\u201312:04:00 \u2013 Velkor"));
    report.tank.clear();
    EXPECT_EQ(sessionTitle("night.blb", report, start, end),
              QString::fromUtf8("night.blb \u2013 15 Mar 2023 23:58:00\u2013"
                                "16 Mar 2023 00:04:00 \u2013 Velkor"));
    EXPECT_EQ(sessionTitle(QString(), report, 0, 0),
              QString::fromUtf8("View Record \u2013 Velkor"));
}

// The file's own name however its folders are spelt, the tank trimmed and left out when blank,
// and a session that ends on the stroke of midnight ends on the next day's date.
TEST(SessionTitle, NamesBeyondAsciiBlankTanksAndMidnight) {
    const double start = 45000.0 + 22.0 / 24;  // 15 Mar 2023 22:00:00
    const struct {
        const char* file;
        const char* tank;
        double end;
        const char* title;
    } cases[] = {
        {"/data/Fjörður →/nátt µ….blb", " Tank 41 ", start + 1.0 / 24,
         "nátt µ….blb \u2013 Tank 41 \u2013 15 Mar 2023 22:00:00\u201323:00:00 \u2013 Velkor"},
        {"C:/mælingar/é.blb", "   ", 45001.0,
         "é.blb \u2013 15 Mar 2023 22:00:00\u201316 Mar 2023 00:00:00 \u2013 Velkor"},
        {"dag.blb", "Kví 0", start,
         "dag.blb \u2013 Kví 0 \u2013 15 Mar 2023 22:00:00\u201322:00:00 \u2013 Velkor"},
    };
    for (const auto& c : cases) {
        SessionReport report;
        report.tank = c.tank;
        EXPECT_EQ(sessionTitle(QString::fromUtf8(c.file), report, start, c.end).toStdString(),
                  QString::fromUtf8(c.title).toStdString())
            << c.file;
    }
}

TEST(StatusTexts, FrameWidthInLinesAndSecondsAndCapacity) {
    const struct {
        int lines;
        const char* text;
    } widths[] = {{1116, "frames of 1116 lines = 1.00 s"},
                  {1473, "frames of 1473 lines = 1.32 s"},
                  {1, "frames of 1 line = 0.00 s"},
                  {2001, "frames of 2001 lines = 1.79 s"},
                  // Either side of half a hundredth of a second: rounded, not cut off.
                  {5, "frames of 5 lines = 0.00 s"},
                  {6, "frames of 6 lines = 0.01 s"},
                  {1121, "frames of 1121 lines = 1.00 s"},
                  {1122, "frames of 1122 lines = 1.01 s"},
                  {0, ""}};
    for (const auto& w : widths) EXPECT_EQ(frameWidthText(w.lines), w.text) << w.lines;
    EXPECT_EQ(capacityText(1000), "capacity 1000 fish/min at this frame width");
    // Whose capacity: channel 1's, by its name.
    EXPECT_EQ(capacityText(1000, "Left"), "Left: capacity 1000 fish/min at this frame width");
    EXPECT_EQ(capacityText(std::nullopt), "");
    // A capacity of 0 is one: shown, not taken for none.
    EXPECT_EQ(capacityText(0), "capacity 0 fish/min at this frame width");
    EXPECT_EQ(capacityText(0, QString::fromUtf8("Hægri µ")),
              QString::fromUtf8("Hægri µ: capacity 0 fish/min at this frame width"));
}

TEST(SeparatedFieldTops, FieldsMoveDownOnlyWhereTheyWouldOverlap) {
    const struct {
        CounterFieldTops tops, expected;
    } cases[] = {
        // Room enough: the tops stay beside their channels.
        {{0, 100, 300, 500, 700}, {0, 100, 300, 500, 700}},
        // A low panel: the first caption clears the total, each field the one above it.
        {{0, 40, 120, 200, 280}, {0, 60, 125, 200, 280}},
        {{0, 40, 70, 100, 130}, {0, 60, 125, 190, 255}},
        // Fields out of sight stay out of sight: only the first in sight, then only the last.
        {{0, 40, -1000, -1000, -1000}, {0, 60, -1000, -1000, -1000}},
        {{0, -1000, -1000, -1000, 40}, {0, -1000, -1000, -1000, 60}},
        {{0, -1000, 70, -1000, 90}, {0, -1000, 70, -1000, 135}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(separatedFieldTops(c.tops, 45, 15, 50), c.expected) << c.tops[1];
    // A top of 0 is a place in sight, and the next field clears it.
    EXPECT_EQ(separatedFieldTops({0, 0, 10, -1000, -1000}, 0, 0, 50),
              (CounterFieldTops{0, 0, 50, -1000, -1000}));
}

TEST(SeparatedFieldTops, TheLastFieldsMoveUpToStayInsideThePanel) {
    const struct {
        CounterFieldTops tops;
        int bottom;
        CounterFieldTops expected;
    } cases[] = {
        // Room enough: nothing moves.
        {{0, 100, 300, 500, 700}, 800, {0, 100, 300, 500, 700}},
        // The last block would reach past the bottom: it moves up, and the one above it as far
        // as it must.
        {{0, 100, 300, 500, 700}, 720, {0, 100, 300, 500, 670}},
        {{0, 100, 300, 500, 700}, 600, {0, 100, 300, 485, 550}},
        // Too low for every block: the upper ones keep their places.
        {{0, 40, 70, 100, 130}, 200, {0, 60, 125, 190, 255}},
        {{0, 40, -1000, -1000, -1000}, 100, {0, 60, -1000, -1000, -1000}},
        // Only the last field in sight, then only the first: it alone moves up.
        {{0, -1000, -1000, -1000, 700}, 720, {0, -1000, -1000, -1000, 670}},
        {{0, 700, -1000, -1000, -1000}, 720, {0, 670, -1000, -1000, -1000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldTopsWithin(c.tops, 45, 15, 50, c.bottom), c.expected) << c.bottom;
    // A panel lower than a block: the field goes up to the panel's top, 0, and no further.
    EXPECT_EQ(fieldTopsWithin({0, 100, -1000, -1000, -1000}, 0, 0, 50, 30),
              (CounterFieldTops{0, 0, -1000, -1000, -1000}));
}

TEST(StatusBarPanel, APassingMessageShowsWholeAndClears) {
    StatusBarPanel panel;
    panel.resize(300, 40);
    panel.show();
    const QString text = "Set the mark first: A at the first frame, then A at the last";
    panel.showMessage(text);
    QApplication::processEvents();
    EXPECT_EQ(panel.message(), text);
    EXPECT_TRUE(panel.messageLine->isVisible());
    // Wrapped at this width, and the panel as high as the wrapped text needs.
    EXPECT_GE(panel.messageLine->height(),
              panel.messageLine->heightForWidth(panel.messageLine->width()));
    panel.clearMessage();
    EXPECT_FALSE(panel.messageLine->isVisible());
    panel.setFrameWidth(1116);
    panel.setCapacity(1000);
    panel.clear();
    for (const QLabel* l : {panel.countedFrames, panel.frameWidth, panel.capacity,
                            panel.frameSummary, panel.frameWidthNote, panel.messageLine})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
}

// Each read-out of the bar says in its tool tip what it shows.
TEST(StatusBarPanel, EachReadOutSaysWhatItShowsInItsToolTip) {
    StatusBarPanel panel;
    const struct {
        const QLabel* label;
        const char* name;
        const char* tip;
    } cases[] = {
        {panel.countedFrames, "countedFrames", "The frames whose fish the counters hold"},
        {panel.frameWidth, "frameWidth",
         "The lines of a frame: the picture's width. velkor-count gives the same numbers with "
         "--frame-width and this number of lines."},
        {panel.capacity, "capacity",
         "Channel 1's capacity at this frame width: above it, a frame is crowded"},
        {panel.frameSummary, "frameSummary",
         "The objects that ended in this frame: counted, and not counted by reason"},
        {panel.reportNotes, "reportNotes",
         "Values of the session report that could not be read, and what was counted with in "
         "their place"},
        // Named for the read-out report, their texts saying all.
        {panel.frameWidthNote, "frameWidthNote", ""},
        {panel.messageLine, "statusMessage", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.label->objectName().toStdString(), c.name);
        EXPECT_EQ(c.label->toolTip().toStdString(), c.tip) << c.name;
    }
}

// The steady read-outs share the bar's width 2 : 2 : 3 : 4: the frame's summary, the longest
// text, has the most room before it wraps.
TEST(StatusBarPanel, TheSteadyReadOutsShareTheWidthTwoTwoThreeFour) {
    StatusBarPanel panel;
    const int shared = 1100;
    panel.resize(shared + 2 * 6 + 3 * 16, 80);
    for (QLabel* l : {panel.countedFrames, panel.frameWidth, panel.capacity, panel.frameSummary})
        l->setText("1");
    panel.show();
    QApplication::processEvents();
    const struct {
        const QLabel* label;
        int share;
    } cases[] = {{panel.countedFrames, 2},
                 {panel.frameWidth, 2},
                 {panel.capacity, 3},
                 {panel.frameSummary, 4}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.label->width(), shared * c.share / 11, 2)
            << c.label->objectName().toStdString();
}

// What the bar shows of an engine: nothing while none is open (no frame width of 0 lines and no
// note about one), then the frames counted, their width, channel 1's capacity by its name, and
// the note only while the picture's width differs from the frames counted.
TEST(StatusBarPanel, TheEnginesStateAndTheNoteOnlyWhereTheWidthsDiffer) {
    TempDir dir;
    Tsett settings;
    ReplayEngine engine(settings, nullptr);
    engine.setFrameWidth(100);
    StatusBarPanel panel;
    panel.resize(700, 80);
    panel.show();
    for (const int picture : {100, 120}) {
        panel.showEngineState(engine, picture, true);
        for (const QLabel* l :
             {panel.countedFrames, panel.frameWidth, panel.capacity, panel.frameWidthNote})
            EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString() << " " << picture;
        EXPECT_FALSE(panel.frameWidthNote->isVisible());
    }

    ASSERT_TRUE(engine.OpenBlbFile(writeSession(dir.file("shown"), leftAndRight(3000))));
    const struct {
        int picture;
        const char* note;
    } cases[] = {
        {100, ""},
        {120,
         "The counts shown were made with frames of 100 lines; the next move starts afresh with "
         "frames of 120 lines."},
        {99,
         "The counts shown were made with frames of 100 lines; the next move starts afresh with "
         "frames of 99 lines."},
        {100, ""},
    };
    for (const auto& c : cases) {
        panel.showEngineState(engine, c.picture, false);
        EXPECT_EQ(panel.countedFrames->text().toStdString(), "Counted: frame 1");
        EXPECT_EQ(panel.frameWidth->text().toStdString(), "frames of 100 lines = 0.09 s");
        EXPECT_TRUE(panel.capacity->text().startsWith("Left: capacity "))
            << panel.capacity->text().toStdString();
        EXPECT_EQ(panel.frameWidthNote->text().toStdString(), c.note) << c.picture;
        EXPECT_EQ(panel.frameWidthNote->isVisible(), *c.note != '\0') << c.picture;
    }
}

// The room a line edit gives its text is the width it lays the text in: at the narrowest width
// that shows a text unscrolled, with the cursor at its end, the text and the cursor's pixel fill
// it exactly; a pixel narrower and the report says the text needs all of it.
TEST(ReadOutReport, ALineEditsRoomIsWhereItLaysItsTextOut) {
    struct Edit : QLineEdit {
        using QLineEdit::cursorRect;
    };
    QWidget window;
    window.resize(400, 100);
    auto* edit = new Edit;
    edit->setParent(&window);
    edit->setObjectName("edit");
    window.show();
    // The cursor's place with the text's end at the right of a wide edit: unscrolled.
    auto cursorAtEnd = [edit](int width) {
        edit->resize(width, edit->sizeHint().height());
        edit->end(false);
        edit->grab();  // the edit scrolls its text as it paints
        return edit->cursorRect().x();
    };
    for (const QString& text : {QStringLiteral("10000000"), QString::fromUtf8("→µé…"),
                                QString::fromUtf8("Hægri µ 12:00…")}) {
        edit->setText(text);
        const int needs = edit->fontMetrics().horizontalAdvance(text);
        const int unscrolled = cursorAtEnd(390);
        int narrowest = 390;
        while (narrowest > 1 && cursorAtEnd(narrowest - 1) == unscrolled) --narrowest;
        ASSERT_LT(narrowest, 390) << text.toStdString();
        for (const int width : {narrowest, narrowest - 1}) {
            cursorAtEnd(width);
            const int room = needs + (width == narrowest ? 1 : 0);
            EXPECT_EQ(textRoom(*edit), room) << text.toStdString() << " " << width;
            EXPECT_EQ(readOutReport(window),
                      QStringList{QString("read-out edit \"%1\" room %2 needs %3 inside 1")
                                      .arg(text)
                                      .arg(room)
                                      .arg(needs)})
                << text.toStdString() << " " << width;
        }
    }
}

// Frames of one line: the note says "line", and a picture 0 or 1 pixel wide reads frames of one
// line, so it is no other width.
TEST(StatusBarPanel, FramesOfOneLineAndAPictureOfNoWidth) {
    TempDir dir;
    Tsett settings;
    ReplayEngine engine(settings, nullptr);
    engine.setFrameWidth(1);
    ASSERT_TRUE(engine.OpenBlbFile(writeSession(dir.file("one"), leftAndRight(300))));
    StatusBarPanel panel;
    panel.resize(700, 80);
    panel.show();
    const struct {
        int picture;
        const char* note;
    } cases[] = {
        {0, ""},
        {1, ""},
        {2,
         "The counts shown were made with frames of 1 line; the next move starts afresh with "
         "frames of 2 lines."},
        {-5, ""},
    };
    for (const auto& c : cases) {
        panel.showEngineState(engine, c.picture, false);
        EXPECT_EQ(panel.frameWidth->text().toStdString(), "frames of 1 line = 0.00 s");
        EXPECT_EQ(panel.frameWidthNote->text().toStdString(), c.note) << c.picture;
    }
}

// Which read-outs are reported and how each is measured: a plain text by its characters' width
// in its label, rich text by what its label asks for (never by its markup), a wrapping text by
// its height; a read-out reaching a pixel past what holds it is not inside.
TEST(ReadOutReport, EachReadOutMeasuredAsItIsShown) {
    QWidget window;
    window.resize(300, 200);
    auto add = [&window](QWidget* w, const char* name, QRect at) {
        w->setParent(&window);
        w->setObjectName(name);
        w->setGeometry(at);
        return w;
    };
    auto* flush = static_cast<QLabel*>(add(new QLabel("→µé…"), "flush", {240, 180, 60, 20}));
    auto* past = static_cast<QLabel*>(add(new QLabel("12:00"), "past", {241, 30, 60, 20}));
    auto* rich = static_cast<QLabel*>(add(new QLabel("<b>5 678</b>"), "rich", {0, 60, 120, 20}));
    auto* markup = static_cast<QLabel*>(add(new QLabel("<b>5</b>"), "markup", {0, 90, 120, 20}));
    markup->setTextFormat(Qt::PlainText);
    auto* wrapped = static_cast<QLabel*>(
        add(new QLabel("frames of 1116 lines = 1.00 s"), "wrapped", {130, 60, 50, 40}));
    wrapped->setWordWrap(true);
    add(new QLabel, "emptyLabel", {0, 120, 50, 20});
    add(new QLabel("hidden"), "hiddenLabel", {0, 140, 50, 20})->hide();
    add(new QLineEdit, "emptyEdit", {60, 120, 50, 20});
    add(new QLineEdit("9"), "hiddenEdit", {60, 140, 50, 20})->hide();
    auto* inner = add(new QWidget, "inner", {150, 100, 100, 100});
    auto* nested = new QLabel("0", inner);
    nested->setObjectName("nested");
    nested->setGeometry(50, 0, 51, 20);  // inside the window, a pixel past its own holder
    window.show();

    auto plain = [](const QLabel* l, int inside) {
        return QString("read-out %1 \"%2\" room %3 needs %4 inside %5")
            .arg(l->objectName(), l->text())
            .arg(l->contentsRect().width())
            .arg(l->fontMetrics().horizontalAdvance(l->text()))
            .arg(inside);
    };
    ASSERT_NE(rich->sizeHint().width(), rich->fontMetrics().horizontalAdvance(rich->text()));
    QStringList expected{
        plain(flush, 1),
        plain(past, 0),
        QString("read-out rich \"<b>5 678</b>\" room 120 needs %1 inside 1")
            .arg(rich->sizeHint().width()),
        plain(markup, 1),
        QString("read-out wrapped \"frames of 1116 lines = 1.00 s\" room 40 needs %1 inside 1")
            .arg(wrapped->heightForWidth(50)),
        plain(nested, 0),
    };
    QStringList report = readOutReport(window);
    report.sort();
    expected.sort();
    EXPECT_EQ(report, expected);
}

}  // namespace
}  // namespace velkor::test
