// Notes on frames: "Add note…" at the frame shown keeps the note with the frame's first line in the
// session's notes file; the Notes dock lists the notes with their time and their frame at the
// window's frame width, edits and deletes them, and a click or Enter on a row shows its frame as
// the continuous count had it. The notes come back with the session, follow a change of frame
// width, keep any text and any file name, go to the data folder when the recording's folder cannot
// be written, and a file that is not notes is replaced only when the user agrees.
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "io/file_names.h"
#include "settings/session_notes.h"
#include "tests/engine/count_cli.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/touching_session.h"
#include "tests/support/window_fixture.h"
#include "ui/evidence/frames_export.h"
#include "ui/navigation/as_counted_view.h"
#include "ui/notes/frame_notes_panel.h"
#include "ui/notes/frame_notes_part.h"
#include "ui/notes/note_dialog.h"
#include "ui/notes/session_notes_part.h"
#include "ui/picture/engine_picture.h"
#include "ui/picture/picture_geometry.h"

namespace velkor::test {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FrameNoteRows, FramesTimesAndOrderAtAFrameWidth) {
    SessionNotes notes;
    // Made at frames of 100 lines: frame 12, frame 1 (channel 3), frame 5 twice.
    notes.notes = {
        {1101, 0, "late", ""}, {1, 3, "first", ""}, {401, 2, "fünf", ""}, {401, 0, "again", ""}};
    const double noon = 45000.5;  // 12:00:00
    struct Case {
        int32_t width;
        std::vector<int64_t> frames;  // in the rows' order: first, fünf, again, late
    } cases[] = {
        {100, {1, 5, 5, 12}},
        {160, {1, 3, 3, 7}},  // line 401 lies in frame 3 (321..480), 1101 in frame 7
        {1, {1, 401, 401, 1101}},
        {1116, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::vector<FrameNoteRow> rows = frameNoteRows(notes, noon, c.width);
        ASSERT_EQ(rows.size(), 4u);
        const std::vector<size_t> order = {1, 2, 3, 0};
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].index, order[r]);
            EXPECT_EQ(rows[r].frame, c.frames[r]);
        }
        EXPECT_EQ(rows[0].channel, "Channel 3");
        EXPECT_EQ(rows[2].channel, "whole frame");
        EXPECT_EQ(rows[1].text, QString::fromUtf8("fünf"));
    }
    // Times of lines, 1116 lines a second after the start.
    EXPECT_EQ(timeOfNoteLine(noon, 1), "12:00:00");
    EXPECT_EQ(timeOfNoteLine(noon, 60 * 1116), "12:01:00");
    EXPECT_EQ(timeOfNoteLine(noon, 3600 * 1116 + 1), "13:00:00");
    EXPECT_THROW(frameNoteRows(notes, noon, 0), std::invalid_argument);
}

// Channel 0 alone is the whole frame; every other channel is named by its number.
TEST(FrameNoteRows, ChannelTexts) {
    EXPECT_EQ(noteChannelText(0), "whole frame");
    EXPECT_EQ(noteChannelText(1), "Channel 1");
    EXPECT_EQ(noteChannelText(4), "Channel 4");
}

// Many notes on one line keep the order they were made in.
TEST(FrameNoteRows, NotesOnOneLineKeepTheirOrder) {
    SessionNotes notes;
    for (int i = 0; i < 40; ++i)
        notes.notes.push_back({i % 3 == 0 ? 900 : 300, i % 5, "note " + std::to_string(i), ""});
    const std::vector<FrameNoteRow> rows = frameNoteRows(notes, 45000.5, 100);
    ASSERT_EQ(rows.size(), 40u);
    std::vector<size_t> expected;
    for (const int64_t line : {300, 900})
        for (size_t i = 0; i < 40; ++i)
            if (notes.notes[i].line == line) expected.push_back(i);
    std::vector<size_t> got;
    for (const FrameNoteRow& r : rows) got.push_back(r.index);
    EXPECT_EQ(got, expected);
}

TEST(NoteDialogTest, ChoicesOfTheSessionAndATextToKeep) {
    NoteDialog adding(nullptr, "frame 5 at 12:00:01", 3, {2, QString()}, false);
    QStringList choices;
    for (int i = 0; i < adding.channelChoice->count(); ++i)
        choices << adding.channelChoice->itemText(i);
    EXPECT_EQ(choices, QStringList({"Whole frame", "Channel 1", "Channel 2", "Channel 3"}));
    EXPECT_EQ(adding.channelChoice->currentText(), "Channel 2");
    QPushButton* ok = adding.buttons->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    adding.textField->setText("   ");
    EXPECT_FALSE(ok->isEnabled());
    adding.textField->setText(QString::fromUtf8("  Laks i kví ø  "));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(adding.entry(), (NoteEntry{2, QString::fromUtf8("Laks i kví ø")}));

    // Editing keeps the channel, even one the session does not have (another tool's note).
    NoteDialog editing(nullptr, "frame 5 at 12:00:01", 2, {4, "old"}, true);
    EXPECT_FALSE(editing.channelChoice->isEnabled());
    EXPECT_EQ(editing.entry(), (NoteEntry{4, "old"}));
    EXPECT_EQ(editing.channelChoice->currentText(), "Channel 4");
}

// The dialog says where the note goes and labels its fields with their keys.
TEST(NoteDialogTest, SaysWhereAndLabelsItsFields) {
    NoteDialog dialog(nullptr, "frame 5 at 12:00:01", 2, {0, QString()}, false);
    bool said = false;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        said = said || l->text() == "A note on frame 5 at 12:00:01:";
    EXPECT_TRUE(said);
    const auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_TRUE(form);
    for (const auto& [field, label] :
         {std::pair<QWidget*, const char*>{dialog.textField, "&Note:"},
          std::pair<QWidget*, const char*>{dialog.channelChoice, "&On:"}}) {
        const auto* shown = qobject_cast<QLabel*>(form->labelForField(field));
        ASSERT_TRUE(shown) << label;
        EXPECT_EQ(shown->text(), label);
        EXPECT_EQ(shown->buddy(), field) << label;
    }
}

// Asked, the dialog gives the note when it is accepted and nothing when it is cancelled.
TEST(NoteDialogTest, AskGivesTheNoteOnlyWhenAccepted) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<NoteDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->textField->setText("Tveir saman");
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        const std::optional<NoteEntry> entry =
            NoteDialog::ask(nullptr, "frame 5 at 12:00:01", 2, {1, QString()}, false);
        if (accept)
            EXPECT_EQ(entry, (NoteEntry{1, "Tveir saman"}));
        else
            EXPECT_FALSE(entry);
    }
}

class FrameNotesTest : public WindowTest {
protected:
    struct Asked {
        QString where;
        int channelCount;
        NoteEntry initial;
        bool editing;
    };

    void makeNotesWindow(int width) {
        makeWindow(width);
        window->notes->dataFolder = QString::fromStdString(dir.file("data"));
        part().askNote = [this](const QString& where, int channelCount, const NoteEntry& initial,
                                bool editing) {
            asked.push_back({where, channelCount, initial, editing});
            if (answers.empty()) return std::optional<NoteEntry>();
            std::optional<NoteEntry> answer = answers.front();
            answers.pop_front();
            return answer;
        };
        part().askDelete = [this](const QString& question) {
            deleteQuestions << question;
            return agreeToDelete;
        };
    }
    FrameNotesPart& part() { return *window->frameNotes; }
    FrameNotesPanel& panel() { return *part().panel; }
    QTableWidget& table() { return *panel().table; }
    // Ctrl+M at frame `at` (Go to), answered with `entry`.
    void addNoteAt(int at, const NoteEntry& entry) {
        goTo(at);
        answers.push_back(entry);
        QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    }
    void goTo(int at) {
        window->askGoTo = [at] { return std::optional<QString>(QString::number(at)); };
        window->gotobtnClick();
    }
    QStringList row(int r) {
        QStringList texts;
        for (int c = 0; c < table().columnCount(); ++c) texts << table().item(r, c)->text();
        return texts;
    }
    void clickRow(int r) {
        const QRect cell = table().visualRect(table().model()->index(r, 1));
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell.center());
    }
    std::vector<FrameNote> kept(const std::string& file) {
        const NotesFileReading reading = readNotesFile(file);
        EXPECT_EQ(reading.state, NotesFileState::read) << reading.problem;
        return reading.notes.notes;
    }
    std::vector<int> shownTotals(int channels) const {
        std::vector<int> totals;
        for (int c = 1; c <= channels; ++c)
            totals.push_back(window->LabeledEdit[c]->text().toInt());
        return totals;
    }

    std::vector<Asked> asked;
    std::deque<std::optional<NoteEntry>> answers;
    QStringList deleteQuestions;
    bool agreeToDelete = false;
};

// Before a recording is open the dock lists nothing under its named columns and says how to add a
// note.
TEST_F(FrameNotesTest, BeforeARecordingIsOpenTheDockHasItsColumnsAndNoRow) {
    makeNotesWindow(100);
    EXPECT_EQ(table().rowCount(), 0);
    ASSERT_EQ(table().columnCount(), 4);
    const QStringList headers{"Time", "Frame", "Channel", "Note"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(table().horizontalHeaderItem(column)->text(), headers[column]);
    EXPECT_TRUE(panel().emptyLine->isVisibleTo(&panel()));
    EXPECT_EQ(panel().editButton->text(), "Edit\u2026");
    EXPECT_EQ(panel().deleteButton->text(), "Delete");
    EXPECT_EQ(panel().exportFramesButton->text(), "Export frames\u2026");
}

TEST_F(FrameNotesTest, AddEditAndDeleteThroughTheDockAndBackWithTheSession) {
    makeNotesWindow(100);
    const std::string recording = session("notes", leftAndRight(20000));
    EXPECT_FALSE(part().addNoteAction->isEnabled());  // nothing open yet
    ASSERT_TRUE(open(recording));
    EXPECT_FALSE(part().dock->isVisible());
    EXPECT_TRUE(panel().emptyLine->isVisibleTo(&panel()));
    EXPECT_TRUE(panel().emptyLine->text().contains("Ctrl+M"));

    addNoteAt(5, {2, "two fish as one"});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].channelCount, 2);
    EXPECT_FALSE(asked[0].editing);
    EXPECT_EQ(asked[0].where, "frame 5 at " + window->Label2->text());
    const std::string beside = notesFileBeside(recording);
    EXPECT_EQ(kept(beside), (std::vector<FrameNote>{{401, 2, "two fish as one", ""}}));
    EXPECT_TRUE(part().dock->isVisible());
    EXPECT_FALSE(panel().emptyLine->isVisibleTo(&panel()));
    const QString timeOfFrame5 = window->Label2->text();
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0), QStringList({timeOfFrame5, "5", "Channel 2", "two fish as one"}));

    addNoteAt(2, {0, "water only"});
    ASSERT_EQ(table().rowCount(), 2);
    EXPECT_EQ(row(0), QStringList({window->Label2->text(), "2", "whole frame", "water only"}));
    answers.push_back(std::nullopt);  // a cancelled dialog adds nothing
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(kept(beside).size(), 2u);
    answers.push_back(NoteEntry{1, " \n "});  // nor does a text of blanks
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(kept(beside).size(), 2u);
    EXPECT_EQ(table().rowCount(), 2);

    // Edit… on the note of frame 5 gives its text; the channel stays.
    table().selectRow(1);
    answers.push_back(NoteEntry{2, "two fish as one, split late"});
    panel().editButton->click();
    EXPECT_TRUE(asked.back().editing);
    EXPECT_EQ(asked.back().initial, (NoteEntry{2, "two fish as one"}));
    EXPECT_EQ(kept(beside)[0].text, "two fish as one, split late");
    EXPECT_EQ(row(1)[3], "two fish as one, split late");
    // Edited to blanks, the note keeps its text. (The row is still selected: selecting it again
    // would take it out of the selection.)
    ASSERT_EQ(panel().currentNote(), std::optional<size_t>(0));
    answers.push_back(NoteEntry{2, "  "});
    panel().editButton->click();
    EXPECT_TRUE(answers.empty()) << "the edit was not asked for";
    EXPECT_EQ(kept(beside)[0].text, "two fish as one, split late");

    // Opened again in a new window: the notes come from the file.
    window.reset();
    makeNotesWindow(100);
    ASSERT_TRUE(open(recording));
    EXPECT_TRUE(part().dock->isVisible());
    ASSERT_EQ(table().rowCount(), 2);
    EXPECT_EQ(row(1), QStringList({timeOfFrame5, "5", "Channel 2", "two fish as one, split late"}));

    // Delete asks first; refused, the note stays.
    table().selectRow(0);
    panel().deleteButton->click();
    ASSERT_EQ(deleteQuestions.size(), 1);
    EXPECT_TRUE(deleteQuestions[0].contains("water only"));
    EXPECT_EQ(kept(beside).size(), 2u);
    agreeToDelete = true;
    panel().deleteButton->click();
    EXPECT_EQ(kept(beside), (std::vector<FrameNote>{{401, 2, "two fish as one, split late", ""}}));
    ASSERT_EQ(table().rowCount(), 1);
    table().selectRow(0);
    panel().deleteButton->click();
    EXPECT_TRUE(kept(beside).empty());
    EXPECT_TRUE(panel().emptyLine->isVisibleTo(&panel()));
    EXPECT_TRUE(messages.shown.empty());
}

// A click or Enter on a row shows the note's frame as the continuous count had it, whatever the
// "As counted" view is set to: the counters hold velkor-count's --as-counted totals.
// A note that another tool wrote past the recording's end goes to the last frame, one on the
// first line to frame 1.
TEST_F(FrameNotesTest, ANotePastTheEndGoesToTheLastFrame) {
    makeNotesWindow(557);
    const std::string recording = writeTouchingSession(dir, "far", 7);
    writeNotesFile(notesFileBeside(recording),
                   SessionNotes{{}, {{1'000'000'000, 0, "far", ""}, {1, 2, "first", ""}}, ""});
    ASSERT_TRUE(open(recording));
    ASSERT_TRUE(waitForWholeCount());
    const int frames = window->engine().frameCount();
    ASSERT_GT(frames, 2);
    clickRow(1);  // rows in line order: "first", then "far"
    EXPECT_EQ(frame(), frames);
    clickRow(0);
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// A recording that cannot be opened after one with notes leaves that one open with its notes
// listed, and notes can still be added to it.
TEST_F(FrameNotesTest, ARecordingThatCannotBeOpenedLeavesTheNotesOfTheOneOpen) {
    makeNotesWindow(100);
    const std::string recording = session("noted", leftAndRight(20000));
    writeNotesFile(notesFileBeside(recording), SessionNotes{{}, {{401, 1, "kept", ""}}, ""});
    ASSERT_TRUE(open(recording));
    ASSERT_EQ(table().rowCount(), 1);
    const std::string lonely = session("lonely", leftAndRight(2000));
    ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(lonely).replace_extension(".mse")));
    EXPECT_FALSE(open(lonely));
    QTest::qWait(600);  // the frame width is looked at every quarter of a second
    EXPECT_EQ(window->engine().recordingName(), recording);
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0)[3], "kept");
    EXPECT_TRUE(part().addNoteAction->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(notesFileBeside(lonely)));
}

// A picture wider than the widest frame shows frames of the widest: a note goes to its frame of
// that width, the one its row names.
TEST_F(FrameNotesTest, APictureWiderThanTheWidestFrameGoesToTheFrameOfTheWidest) {
    makeNotesWindow(maxFrameWidth + 300);
    const std::string recording = writeTouchingSession(dir, "wide", 5);
    // Frame 4 at the widest frames; frame 3 were the picture's width taken as it is.
    const int32_t line = 3 * maxFrameWidth + 1;
    writeNotesFile(notesFileBeside(recording), SessionNotes{{}, {{line, 0, "wide", ""}}, ""});
    ASSERT_TRUE(open(recording));
    ASSERT_EQ(window->engine().readFrameWidth(), maxFrameWidth);
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0)[1], "4");
    clickRow(0);
    EXPECT_EQ(frame(), 4);
    EXPECT_EQ(window->engine().frameFirstLine(), line);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameNotesTest, ARowShowsItsFrameAsCounted) {
    const int width = 557;
    makeNotesWindow(width);
    const std::string recording = writeTouchingSession(dir, "touching", 31);
    ASSERT_TRUE(open(recording));
    ASSERT_TRUE(waitForWholeCount());
    const int frames = window->engine().frameCount();
    addNoteAt(frames / 2, {1, "half way"});
    addNoteAt(frames - 3, {3, "near the end"});
    window->beginbtnClick();
    ASSERT_FALSE(window->asCounted->on());

    const auto totalsAsCounted = [&](int at) {
        const CliRun cli = runCount("--json --as-counted --frame-width " + std::to_string(width) +
                                    " --from " + std::to_string(at) + " --to " +
                                    std::to_string(at) + " " + shellQuoted(recording));
        EXPECT_EQ(cli.status, 0) << cli.err;
        return nlohmann::json::parse(cli.out)["summary"]["totals"].get<std::vector<int>>();
    };
    clickRow(0);
    ASSERT_EQ(frame(), frames / 2);
    EXPECT_EQ(shownTotals(3), totalsAsCounted(frames / 2));
    EXPECT_TRUE(window->countedFrames->text().endsWith(", as counted from the start"))
        << window->countedFrames->text().toStdString();

    // Enter on the other row.
    table().setFocus();
    table().setCurrentCell(1, 0);
    QTest::keyClick(&table(), Qt::Key_Return);
    ASSERT_EQ(frame(), frames - 3);
    EXPECT_EQ(shownTotals(3), totalsAsCounted(frames - 3));
    // A jump there counting afresh holds other totals: the fixture shows what the row mends.
    window->engine().goToFrame(frames - 3);
    EXPECT_NE(window->engine().channelTotal(1), totalsAsCounted(frames - 3)[0]);
    EXPECT_TRUE(messages.shown.empty());
}

// The picture grows, the next move reads wider frames: each note sits on the frame that holds its
// line, and its row goes there.
TEST_F(FrameNotesTest, AChangeOfFrameWidthKeepsNotesOnTheFramesOfTheirLines) {
    makeNotesWindow(100);
    const std::string recording = session("wider", leftAndRight(20000));
    ASSERT_TRUE(open(recording));
    addNoteAt(5, {0, "five"});            // line 401
    addNoteAt(12, {1, "twelve"});         // line 1101
    addNoteAt(199, {2, "near the end"});  // line 19801
    window->PaintBox1->setFixedWidth(160);
    QApplication::processEvents();
    // Before any move the rows still show frames of 100 lines, but a row goes to the frame of 160
    // lines that holds its line, as the move reads them.
    EXPECT_EQ(row(0)[1], "5");
    // A note asked for now is on the frame shown, of 100 lines: the dialog names it so.
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);  // no answer: cancelled
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(asked.back().where.startsWith("frame 199 at ")) << asked.back().where.toStdString();
    clickRow(0);
    ASSERT_EQ(window->engine().readFrameWidth(), 160);
    EXPECT_EQ(frame(), 3);  // lines 321..480
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (row(0)[1] != "3" && std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(row(0)[1], "3");
    EXPECT_EQ(row(1)[1], "7");    // lines 961..1120
    EXPECT_EQ(row(2)[1], "124");  // lines 19681..19840
    const std::vector<FrameNote> notes = kept(notesFileBeside(recording));
    for (int r = 0; r < 3; ++r) {
        clickRow(r);
        EXPECT_EQ(frame(), row(r)[1].toInt());
        EXPECT_LE(window->engine().frameFirstLine(), notes[size_t(r)].line);
        EXPECT_GT(window->engine().frameFirstLine() + 160, notes[size_t(r)].line);
    }
    // A note added now holds the first line of a frame of 160 lines.
    addNoteAt(10, {0, "wide"});
    EXPECT_EQ(kept(notesFileBeside(recording)).back().line, 9 * 160 + 1);
}

// Any text, in a file of any name: a recording named in letters beyond ASCII keeps its notes in
// UTF-8 beside it.
TEST_F(FrameNotesTest, TextAndFileNameBeyondAscii) {
    makeNotesWindow(100);
    const std::string recording = session("Kví í Fjørð", leftAndRight(4000));
    ASSERT_TRUE(open(recording));
    const QString text = QString::fromUtf8("Laks í kví — två fiskar, 鱼 \"quoted\"");
    addNoteAt(3, {1, text});
    const std::string beside = notesFileBeside(recording);
    ASSERT_TRUE(std::filesystem::exists(pathFromUtf8(beside)));
    EXPECT_EQ(kept(beside), (std::vector<FrameNote>{{201, 1, text.toStdString(), ""}}));
    window.reset();
    makeNotesWindow(100);
    ASSERT_TRUE(open(recording));
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0)[3], text);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameNotesTest, AFolderThatCannotBeWrittenKeepsTheNotesInTheDataFolder) {
    ReadOnlyFolder archive;
    const std::string recording = writeSession(archive.file("archived"), leftAndRight(2000));
    if (!archive.makeReadOnly()) GTEST_SKIP() << "a read-only folder needs root on Linux";
    makeNotesWindow(100);
    ASSERT_TRUE(open(recording));
    addNoteAt(4, {2, "kept elsewhere"});
    const std::string data = dir.file("data");
    const std::string kept = notesFileInDataFolder(data, recording);
    EXPECT_EQ(this->kept(kept), (std::vector<FrameNote>{{301, 2, "kept elsewhere", ""}}));
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(notesFileBeside(recording))));
    EXPECT_TRUE(window->notes->whereKept->text().contains(QString::fromStdString(kept)));

    window.reset();
    makeNotesWindow(100);
    ASSERT_TRUE(open(recording));
    ASSERT_EQ(table().rowCount(), 1);
    EXPECT_EQ(row(0)[3], "kept elsewhere");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameNotesTest, AFileThatIsNotNotesIsReplacedOnlyWhenTheUserAgrees) {
    makeNotesWindow(100);
    const std::string recording = session("foreign", leftAndRight(2000));
    const std::string beside = notesFileBeside(recording);
    const std::string foreign = "{\"version\": 7, \"mine\": true}";
    std::ofstream(pathFromUtf8(beside)) << foreign;
    int asked = 0;
    bool agree = false;
    window->notes->askReplace = [&](const QString& question) {
        ++asked;
        EXPECT_TRUE(question.contains(QString::fromStdString(beside)));
        return agree;
    };
    ASSERT_TRUE(open(recording));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::warning);

    addNoteAt(3, {0, "first"});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileText(beside), foreign);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains("not written"));

    agree = true;
    addNoteAt(4, {1, "second"});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(kept(beside),
              (std::vector<FrameNote>{{201, 0, "first", ""}, {301, 1, "second", ""}}));
    EXPECT_EQ(messages.shown.size(), 2u);
}

// The picture's context menu offers Add note with the channel under the mouse chosen; between the
// channels it offers the whole frame.
TEST_F(FrameNotesTest, ThePicturesMenuChoosesTheChannelUnderTheMouse) {
    makeNotesWindow(557);
    const std::string recording = writeTouchingSession(dir, "menu", 7);
    ASSERT_TRUE(open(recording));
    const FramePictureSource source = pictureSource(window->engine());
    const int height = window->PaintBox1->height();
    const auto rowOf = [&](int32_t pixel) {
        return skal(pixel, source.scanLeftEdge, source.scanRightEdge, height);
    };
    struct Case {
        int row;
        int32_t channel;
    } cases[] = {
        {rowOf(80), 1},      {rowOf(250), 2},
        {rowOf(331) - 1, 2},  // the last row of channel 2 (pixels 175..330)
        {rowOf(331), 0},      // the divider between channels 2 and 3
        {rowOf(420), 3},     {height + 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(channelAtPictureRow(window->engine(), c.row, height), c.channel);
        QMenu menu;
        window->PaintBox1->extendContextMenu(menu, QPoint(10, c.row));
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_TRUE(menu.actions()[0]->text().contains("Add"));
        menu.actions()[0]->trigger();
        EXPECT_EQ(asked.back().initial.channel, c.channel);
    }
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(notesFileBeside(recording))));
}

// Export frames… in the dock asks for the frames of the notes chosen, from the first to the last,
// and writes them as the File menu's Export frames… would.
TEST_F(FrameNotesTest, ExportFramesAsksForTheSelectedNotesFrames) {
    makeNotesWindow(100);
    const std::string recording = session("export", leftAndRight(6000));
    ASSERT_TRUE(open(recording));
    addNoteAt(30, {0, "b"});
    addNoteAt(7, {0, "a"});
    addNoteAt(44, {0, "c"});
    EXPECT_TRUE(panel().exportFramesButton->isVisibleTo(&panel()));
    std::vector<std::pair<int32_t, int32_t>> requested;
    QObject::connect(&part(), &FrameNotesPart::exportFramesRequested,
                     [&](int32_t first, int32_t last) { requested.emplace_back(first, last); });
    std::vector<std::pair<int32_t, int32_t>> offered;
    FramesExport& frames = *part().framesExport;
    frames.chooseFrames = [&](const FramesExport::Request& r) {
        offered.emplace_back(r.options.from, r.options.to);
        return std::optional<FramesExport::FrameRange>({r.options.from, r.options.to});
    };
    const std::string pdf = dir.file("notes-frames.pdf");
    frames.chooseFile = [&] { return QString::fromStdString(pdf); };
    table().clearSelection();
    EXPECT_FALSE(panel().exportFramesButton->isEnabled());
    table().selectionModel()->select(table().model()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table().selectionModel()->select(table().model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    panel().exportFramesButton->click();
    EXPECT_EQ(requested, (std::vector<std::pair<int32_t, int32_t>>{{30, 44}}));
    EXPECT_EQ(offered, (std::vector<std::pair<int32_t, int32_t>>{{30, 44}}));
    const std::string text = fileText(pdf);
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    // The File menu's Export frames… begins at the frame shown.
    offered.clear();
    frames.exportAction->trigger();
    EXPECT_EQ(offered, (std::vector<std::pair<int32_t, int32_t>>{
                           {window->engine().currentFrame(), window->engine().currentFrame()}}));
}

TEST_F(FrameNotesTest, TheMenusHoldAddNoteTheDockAndThePerMinuteTable) {
    makeNotesWindow(100);
    std::map<QString, QStringList> menus;
    for (QAction* top : window->menuBar()->actions())
        for (QAction* a : top->menu()->actions())
            if (!a->isSeparator()) menus[top->text().remove('&')] << a->text().remove('&');
    EXPECT_TRUE(menus["Edit"].contains(QString::fromUtf8("Add note\u2026")));
    EXPECT_TRUE(menus["View"].contains("Notes"));
    EXPECT_TRUE(menus["File"].contains(QString::fromUtf8("Export per-minute table\u2026")));
    EXPECT_TRUE(menus["File"].contains(QString::fromUtf8("Export frames\u2026")));
    EXPECT_EQ(part().addNoteAction->shortcut(), QKeySequence("Ctrl+M"));
}

}  // namespace
}  // namespace velkor::test
