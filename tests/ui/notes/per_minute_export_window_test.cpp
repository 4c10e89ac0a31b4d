// File → "Export per-minute table…" from the window: the file chosen holds exactly the bytes of
// velkor-count --per-minute with the window's frame width, counter type and classes; a cancelled
// dialog writes nothing, and a table that cannot be written is named in a message and leaves a
// good file as it was.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <string>

#include "io/file_names.h"
#include "tests/engine/count_cli.h"
#include "tests/support/bytes.h"
#include "tests/support/touching_session.h"
#include "tests/support/window_fixture.h"
#include "ui/counters/class_chooser.h"
#include "ui/notes/per_minute_export_action.h"

namespace velkor::test {
namespace {

class PerMinuteExportWindowTest : public WindowTest {
protected:
    // File → Export per-minute table, the save dialog answered with `file` (empty: cancelled).
    void exportTo(const std::string& file) {
        window->perMinuteExport->chooseFile = [this, file](const QString& suggested) {
            suggestions << suggested;
            return QString::fromStdString(file);
        };
        window->perMinuteExport->action->trigger();
    }
    QStringList suggestions;
};

TEST_F(PerMinuteExportWindowTest, TheFileHoldsTheBytesOfVelkorCount) {
    const std::string touching = writeTouchingSession(dir, "Kví í Fjørð", 17);
    // Four channels whose counts tell 333 lines a frame from 100 (and from 1).
    const std::string borders = writeTouchingSession(
        dir, "borders", 9, {{10, 120, 2}, {130, 250, 3}, {260, 380, 1}, {390, 500, 4}});
    const struct {
        const std::string& recording;
        int width;
        int counterType;
        int channel2Class;  // -1: the report's
        int widenedTo;      // the picture's width after the opening, no frame read at it; 0: kept
        std::string options;
    } cases[] = {
        {touching, 557, -1, -1, 0, "--frame-width 557"},
        {touching, 1116, 5, 1, 0, "--frame-width 1116 --counter-type 5 --class 2=1"},
        {touching, 100, 2, 4, 0, "--frame-width 100 --counter-type 2 --class 2=4"},
        // Counter type 0 and class 0 are chosen as any other.
        {touching, 300, 0, 0, 0, "--frame-width 300 --counter-type 0 --class 2=0"},
        {borders, 100, -1, -1, 0, "--frame-width 100"},
        {borders, 333, -1, -1, 0, "--frame-width 333"},
        // The counts shown are of the frames read: the table is too, not of the picture's width.
        {borders, 100, -1, -1, 333, "--frame-width 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options + " " + c.recording);
        makeWindow(c.width);
        ASSERT_TRUE(open(c.recording));
        // An opening starts from the session's own settings: the counter type is set after it.
        settings.countertype = c.counterType;
        if (c.channel2Class >= 0) window->classChooser[2]->choose(c.channel2Class);
        if (c.widenedTo > 0) {
            window->PaintBox1->setFixedWidth(c.widenedTo);
            QApplication::processEvents();
            ASSERT_EQ(window->engine().frameWidth(), c.widenedTo);
        }
        const std::string table = dir.file("Mínútur " + std::to_string(c.width) + ".csv");
        exportTo(table);
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].second.toStdString();
        const CliRun cli = runCount("--per-minute " + c.options + " " + shellQuoted(c.recording));
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(readBytes(pathFromUtf8(table)), cli.out);
        EXPECT_GE(linesOf(cli.out).size(), 2u);
        window.reset();
    }
    // The widths of the four channels' cases count apart.
    EXPECT_NE(runCount("--per-minute --frame-width 100 " + shellQuoted(borders)).out,
              runCount("--per-minute --frame-width 333 " + shellQuoted(borders)).out);
    ASSERT_FALSE(suggestions.isEmpty());
    EXPECT_TRUE(suggestions[0].endsWith(QString::fromUtf8("Kví í Fjørð.per-minute.csv")))
        << suggestions[0].toStdString();
}

TEST_F(PerMinuteExportWindowTest, CancelledWritesNothingAndAFailureIsNamed) {
    makeWindow(557);
    const std::string recording = writeTouchingSession(dir, "failing", 3);
    ASSERT_TRUE(open(recording));
    exportTo("");
    EXPECT_TRUE(messages.shown.empty());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".csv") << entry.path();

    // A folder that is not there: the message names the file.
    const std::string nowhere = dir.file("no such folder") + "/table.csv";
    exportTo(nowhere);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::error);
    EXPECT_TRUE(messages.shown[0].second.contains(QString::fromStdString(nowhere)));
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(nowhere)));

    // The recording's own report is never taken for the table.
    const std::string report =
        utf8FromPath(std::filesystem::path(pathFromUtf8(recording)).replace_extension(".mse"));
    const std::string before = readBytes(pathFromUtf8(report));
    exportTo(report);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(QString::fromStdString(report)));
    EXPECT_EQ(readBytes(pathFromUtf8(report)), before);
}

// The name suggested keeps every dot of the recording's name; the messages name the table, the
// warning of a table written from a recording with a cut last line included.
TEST_F(PerMinuteExportWindowTest, TheSuggestionAndTheMessagesNameTheTable) {
    makeWindow(557);
    const std::string recording = writeTouchingSession(dir, "day4.part2", 5);
    ASSERT_TRUE(open(recording));
    const std::string nowhere = dir.file("no such folder") + "/t.csv";
    exportTo(nowhere);
    ASSERT_EQ(suggestions.size(), 1);
    // Qt's separators in the dialog's suggestion, the system's in the test's own name.
    EXPECT_EQ(
        QDir::toNativeSeparators(suggestions[0]),
        QDir::toNativeSeparators(QString::fromStdString(dir.file("day4.part2.per-minute.csv"))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.startsWith(
        QString::fromStdString("The per-minute table was not written to " + nowhere + ".\n\n")))
        << messages.shown[0].second.toStdString();
    window.reset();

    // Its last line cut: the table is written, and the warning names it and the damage.
    writeBytes(pathFromUtf8(recording),
               readBytes(pathFromUtf8(recording)) + std::string(3, '\x01'));
    makeWindow(557);
    ASSERT_TRUE(open(recording));
    messages.shown.clear();
    const std::string table = dir.file("cut.csv");
    exportTo(table);
    ASSERT_TRUE(std::filesystem::exists(pathFromUtf8(table)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::warning);
    EXPECT_TRUE(messages.shown[0].second.startsWith(
        QString::fromStdString("The per-minute table was written to " + table + ".\n\n")))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(messages.shown[0].second.contains("damaged"))
        << messages.shown[0].second.toStdString();
}

TEST_F(PerMinuteExportWindowTest, NothingOpenSaysSo) {
    makeWindow(100);
    int chosen = 0;
    window->perMinuteExport->chooseFile = [&](const QString&) {
        ++chosen;
        return QString::fromStdString(dir.file("t.csv"));
    };
    window->perMinuteExport->action->trigger();
    EXPECT_EQ(chosen, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::information);
    EXPECT_EQ(messages.shown[0].second,
              "Open a recording first: the per-minute table is counted from it.");
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(dir.file("t.csv"))));
}

// The action is in the File menu under its own words, and found by its name as the window's other
// controls are.
TEST_F(PerMinuteExportWindowTest, TheActionIsInTheFileMenu) {
    makeWindow(100);
    QAction* action = window->perMinuteExport->action;
    EXPECT_EQ(window->findChild<QAction*>("exportPerMinuteAction"), action);
    QMenu* file = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text().remove('&') == "File") file = menu->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(action));
    EXPECT_EQ(action->text(), "Export &per-minute table\u2026");
}

}  // namespace
}  // namespace velkor::test
