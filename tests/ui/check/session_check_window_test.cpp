// The session check from the window: File holds "Export session check…" and "Print session
// check…" (Ctrl+P); the export counts the open recording at the window's frame width, counter
// type and size classes and writes its page as a PDF; with nothing open, or a file that cannot be
// written, a message says so and a good file stays as it was. The export asks first who signs
// (offering the names of the check before) and adds the session's hand counts and notes. A
// printer gets the same page, and size classes changed for a what-if count are named on it and
// counted with, a class and a counter type of 0 as any other.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/fish_classes.h"
#include "io/file_names.h"
#include "settings/session_notes.h"
#include "tests/engine/count_cli.h"
#include "tests/support/window_fixture.h"
#include "ui/check/session_check_document.h"
#include "ui/check/session_check_export.h"
#include "ui/check/session_check_page.h"
#include "ui/check/signature_names_dialog.h"

namespace velkor::test {
namespace {

Session twoChannels() {
    return leftAndRight(6000, "CountersT1=140\r\nCountersT2=160\r\n");
}

TEST_F(WindowTest, FileMenuHoldsTheSessionCheck) {
    makeWindow(100);
    QMenu* file = nullptr;
    for (QAction* a : window->menuBar()->actions())
        if (a->text().remove('&') == "File") file = a->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* a : file->actions()) texts << a->text();
    // Beside Open and Quit, one after the other.
    const qsizetype exportAt = texts.indexOf("Export session check\u2026");
    ASSERT_GE(exportAt, 0) << texts.join(", ").toStdString();
    EXPECT_EQ(texts.value(exportAt + 1), "Print session check\u2026");
    EXPECT_EQ(window->sessionCheck->printAction->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_TRUE(window->actions().contains(window->sessionCheck->printAction));
    // Found by their names, as the window's other controls are.
    EXPECT_EQ(window->findChild<QAction*>("exportCheckAction"), window->sessionCheck->exportAction);
    EXPECT_EQ(window->findChild<QAction*>("printCheckAction"), window->sessionCheck->printAction);
}

TEST_F(WindowTest, ExportWritesThePageOfTheWindowsCount) {
    makeWindow(100);
    const std::string recording = session("pair", twoChannels());
    ASSERT_TRUE(open(recording));
    window->engine().setClassOverrides({-1, -1, 7, -1, -1});
    const std::optional<SessionCheckExport::Request> request = window->sessionCheck->request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->recording.toStdString(), recording);
    EXPECT_EQ(request->options.frameWidth, 100);
    EXPECT_EQ(request->options.counterType, settings.countertype);
    EXPECT_EQ(request->options.classes[2], 7);
    window->engine().setClassOverrides({-1, -1, -1, -1, -1});

    const std::string pdf = dir.file("pair-check.pdf");
    window->sessionCheck->chooseFile = [&] { return QString::fromStdString(pdf); };
    window->sessionCheck->askSignatures = [](const QStringList&) { return QStringList(); };
    window->sessionCheck->exportAction->trigger();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(readBytes(pdf).substr(0, 5), "%PDF-");

    const ProgramRun text = runProgram("pdftotext", "-layout " + shellQuoted(pdf) + " -");
    if (text.exit != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const CliRun counted = runCount("--json --frame-width 100 " + shellQuoted(recording));
    ASSERT_EQ(counted.status, 0) << counted.err;
    const nlohmann::json summary = nlohmann::json::parse(counted.out)["summary"];
    EXPECT_NE(text.out.find("Frame width: 100 lines"), std::string::npos) << text.out;
    for (const char* name : {"Left", "Right"}) {
        // The table's row of the channel: the first line that starts with its name and holds
        // figures (the chart's title starts with the name too); the layout may indent it.
        const int c = std::string(name) == "Left" ? 0 : 1;
        std::string line;
        std::istringstream lines(text.out);
        for (std::string l; std::getline(lines, l);) {
            l.erase(0, l.find_first_not_of(' '));
            if (l.rfind(std::string(name) + " ", 0) == 0 && l.find('%') != std::string::npos) {
                line = l;
                break;
            }
        }
        ASSERT_FALSE(line.empty()) << text.out;
        EXPECT_NE(line.find(" " + std::to_string(summary["totals"][c].get<int>()) + " "),
                  std::string::npos)
            << line;
    }
}

// The check is asked for with what the window counts with: the width of the frames read (not the
// picture's, widened since without a frame read), the counter type and the classes chosen, 0 as
// any other value, on the first channel as on the last.
TEST_F(WindowTest, TheCheckIsAskedForWithWhatTheWindowCountsWith) {
    const std::string recording = session("pair", twoChannels());
    const struct {
        int32_t counterType;
        ChannelArray<int32_t> classes;
        int widenedTo;  // 0: kept at 100
    } cases[] = {
        {0, {-1, 0, -1, -1, -1}, 0},
        {5, {-1, -1, 0, -1, -1}, 0},
        {-1, {-1, 9, 7, -1, -1}, 333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counterType);
        makeWindow(100);
        ASSERT_TRUE(open(recording));
        // An opening starts from the session's own settings: the counter type is set after it.
        settings.countertype = c.counterType;
        window->engine().setClassOverrides(c.classes);
        if (c.widenedTo > 0) {
            window->PaintBox1->setFixedWidth(c.widenedTo);
            QApplication::processEvents();
            ASSERT_EQ(window->engine().frameWidth(), c.widenedTo);
        }
        const std::optional<SessionCheckExport::Request> request = window->sessionCheck->request();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->recording.toStdString(), recording);
        EXPECT_EQ(request->options.frameWidth, 100);
        EXPECT_EQ(request->options.counterType, c.counterType);
        EXPECT_EQ(request->options.classes, c.classes);
        window.reset();
    }
}

TEST_F(WindowTest, ExportWithoutARecordingOrToABadPlaceSaysSo) {
    makeWindow(100);
    const std::string pdf = dir.file("check.pdf");
    writeBytes(pdf, "a good file");
    window->sessionCheck->chooseFile = [&] { return QString::fromStdString(pdf); };
    window->sessionCheck->askSignatures = [](const QStringList&) { return QStringList(); };
    window->sessionCheck->exportAction->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains("Open a recording first"));
    EXPECT_EQ(readBytes(pdf), "a good file");

    ASSERT_TRUE(open(session("pair", twoChannels())));
    const std::string unwritable = dir.file("no-such-folder/check.pdf");
    window->sessionCheck->chooseFile = [&] { return QString::fromStdString(unwritable); };
    window->sessionCheck->exportAction->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(QString::fromStdString(unwritable)))
        << messages.shown[1].second.toStdString();
}

std::string textOf(const std::string& pdf);

TEST_F(WindowTest, ExportAsksWhoSignsAndAddsTheSessionsNotes) {
    makeWindow(100);
    const std::string recording = session("pair", twoChannels());
    SessionNotes notes;
    notes.handCounts = {{2, 0}};
    notes.notes = {{201, 0, "Tveir fiskar í einu", ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    ASSERT_TRUE(open(recording));
    const std::string pdf = dir.file("pair-check.pdf");
    int chosen = 0;
    window->sessionCheck->chooseFile = [&] {
        ++chosen;
        return QString::fromStdString(pdf);
    };
    // Cancelled: no file is asked for, none written.
    window->sessionCheck->askSignatures = [](const QStringList&) { return std::nullopt; };
    window->sessionCheck->exportAction->trigger();
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    QStringList offered{"not asked"};
    window->sessionCheck->askSignatures = [&](const QStringList& names) {
        offered = names;
        return std::optional<QStringList>({"Jón Þórsson", "A. Smith"});
    };
    window->sessionCheck->exportAction->trigger();
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
    const std::string text = textOf(pdf);
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* shown : {"Jón Þórsson", "A. Smith", "Date", "Place", "Tveir fiskar í einu",
                              "whole frame", "Right: reference 0, nearest"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    // The names are offered again for the next check.
    window->sessionCheck->exportAction->trigger();
    EXPECT_EQ(offered, (QStringList{"Jón Þórsson", "A. Smith"}));
}

// Notes the window keeps but could not write (the file beside is not notes and the user would
// not replace it) are the check's notes: the file is not read in their place.
TEST_F(WindowTest, ExportTakesTheNotesTheWindowKeepsNotTheFile) {
    makeWindow(100);
    const std::string recording = session("pair", twoChannels());
    const std::string beside = notesFileBeside(recording);
    std::ofstream(beside) << "{\"unfinished\": ";
    window->notes->askReplace = [](const QString&) { return false; };
    ASSERT_TRUE(open(recording));
    window->notes->addNote(201, 0, QString::fromUtf8("Tveir → µé… fiskar"));
    ASSERT_EQ(window->notes->keeper()->notes().notes.size(), 1u);
    ASSERT_EQ(readBytes(beside), "{\"unfinished\": ");
    messages.shown.clear();

    const std::string pdf = dir.file("pair-check.pdf");
    window->sessionCheck->chooseFile = [&] { return QString::fromStdString(pdf); };
    window->sessionCheck->askSignatures = [](const QStringList&) { return QStringList(); };
    window->sessionCheck->exportAction->trigger();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].second.toStdString();
    const std::string text = textOf(pdf);
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(text.find("Tveir → µé… fiskar"), std::string::npos) << text;
}

std::string textOf(const std::string& pdf) {
    const ProgramRun text = runProgram("pdftotext", "-layout " + shellQuoted(pdf) + " -");
    return text.exit == 0 ? text.out : std::string();
}

// The session check of a two-channel session written in `dir`, at frames of 300 lines.
std::optional<SessionCheckContent> checkOfTwoChannels(const TempDir& dir) {
    SessionCheckOptions options;
    options.frameWidth = 300;
    return gatherSessionCheck(writeSession(dir.file("pair"), twoChannels()), options);
}

TEST(SessionCheckPage, APrinterGetsTheExportedPage) {
    TempDir dir;
    const std::optional<SessionCheckContent> content = checkOfTwoChannels(dir);
    ASSERT_TRUE(content);
    const QByteArray exported = sessionCheckPdf({*content});
    writeBytes(dir.file("exported.pdf"), std::string_view(exported.data(), exported.size()));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("printed.pdf")));
    ASSERT_TRUE(paintSessionCheckPages(printer, {*content}));
    const std::string exportedText = textOf(dir.file("exported.pdf"));
    if (exportedText.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_EQ(textOf(dir.file("printed.pdf")), exportedText);
    const ProgramRun info = runProgram("pdfinfo", shellQuoted(dir.file("printed.pdf")));
    EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
}

TEST(SessionCheckPage, ChangedSizeClassesAreNamedAndCountedWith) {
    TempDir dir;
    const std::string recording = writeSession(dir.file("pair"), twoChannels());
    SessionCheckOptions options;
    options.frameWidth = 300;
    options.classes = {-1, -1, 0, -1, -1};
    const std::optional<SessionCheckContent> content = gatherSessionCheck(recording, options);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->classesOverridden());
    EXPECT_EQ(content->channels[2].usedClass, 0);
    EXPECT_EQ(content->channels[2].reportClass, 2);
    EXPECT_EQ(content->channels[1].usedClass, content->channels[1].reportClass);

    const CliRun counted =
        runCount("--json --frame-width 300 --class 2=0 " + shellQuoted(recording));
    ASSERT_EQ(counted.status, 0) << counted.err;
    const nlohmann::json summary = nlohmann::json::parse(counted.out)["summary"];
    for (int c = 1; c <= 2; ++c)
        EXPECT_EQ(content->channels[c].replay, summary["totals"][c - 1].get<int>());

    const QByteArray pdf = sessionCheckPdf({*content});
    writeBytes(dir.file("check.pdf"), std::string_view(pdf.data(), pdf.size()));
    const std::string text = textOf(dir.file("check.pdf"));
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(text.find("overridden: Right counted as"), std::string::npos) << text;
    EXPECT_NE(text.find("--class 2=0"), std::string::npos) << text;
}

// A size class or a counter type of 0 is named on the page as any other, on the first channel as
// on the last: in the settings and in the command that gives the same figures.
TEST(SessionCheckPage, ClassesAndCounterTypesOf0AreNamed) {
    TempDir dir;
    const std::string recording = writeSession(dir.file("pair"), twoChannels());
    struct Case {
        int32_t counterType;
        ChannelArray<int32_t> classes;
        std::string overridden;  // after "overridden: "
        std::string options;     // of velkor-count, after --frame-width
    };
    const Case cases[] = {
        {0,
         {-1, 0, -1, -1, -1},
         "Left counted as 0.1 g; no overload correction",
         " --counter-type 0 --class 1=0"},
        {5,
         {-1, 0, 0, -1, -1},
         "Left counted as 0.1 g, Right counted as 0.1 g; overload correction on",
         " --counter-type 5 --class 1=0 --class 2=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        SessionCheckOptions options;
        options.frameWidth = 300;
        options.counterType = c.counterType;
        options.classes = c.classes;
        const std::optional<SessionCheckContent> content = gatherSessionCheck(recording, options);
        ASSERT_TRUE(content);
        const QByteArray pdf = sessionCheckPdf({*content});
        writeBytes(dir.file("check.pdf"), std::string_view(pdf.data(), pdf.size()));
        std::string text = textOf(dir.file("check.pdf"));
        if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // Wrapped lines and the layout's spacing read as single spaces.
        std::string flat;
        for (const char ch : text) {
            const bool blank = ch == ' ' || ch == '\n';
            if (!blank || (!flat.empty() && flat.back() != ' ')) flat += blank ? ' ' : ch;
        }
        // The report's class of each channel, named as the page names it.
        std::string said = "overridden: " + c.overridden;
        for (const char* name : {"Left counted as 0.1 g", "Right counted as 0.1 g"}) {
            const size_t at = said.find(name);
            if (at == std::string::npos) continue;
            const int channel = name[0] == 'L' ? 1 : 2;
            said.insert(
                at + std::string(name).size(),
                " (report: " + std::string(fishClassName(content->channels[channel].reportClass)) +
                    ")");
        }
        EXPECT_NE(flat.find(said), std::string::npos) << said << "\nnot in\n" << flat;
        const std::string command =
            "The same figures: velkor-count --frame-width 300" + c.options + " pair.blb --explain";
        EXPECT_NE(flat.find(command), std::string::npos) << command << "\nnot in\n" << flat;
    }
}

// Answers the modal dialog of type D once it is open (it may open after other work): `answer`
// reads it and closes it.
template <class D>
class NextDialog {
public:
    explicit NextDialog(std::function<void(D&)> answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
                timer_.stop();
                ++answered;
                answer(*dialog);
            }
        });
        timer_.start(5);
    }
    int answered = 0;

private:
    QTimer timer_;
};

// The dialog that asks who signs: titled and worded for it, the names given before one per line in
// its field, the names typed there read back one per line; it and its field are found by their
// names.
TEST(SignatureNamesDialogTest, OffersTheNamesGivenBeforeAndReadsThoseTyped) {
    const struct {
        QStringList before;
        QString shown;
        QString typed;
        QStringList names;
    } cases[] = {
        {{}, "", "  Ólöf → µ \n\n", {"Ólöf → µ"}},
        {{"Jón Þórsson", "Zoë…"}, "Jón Þórsson\nZoë…", "\nJón Þórsson\n  é", {"Jón Þórsson", "é"}},
        {{"A. Smith"}, "A. Smith", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        SignatureNamesDialog dialog(nullptr, c.before);
        EXPECT_EQ(dialog.objectName(), "signatureNamesDialog");
        EXPECT_EQ(dialog.windowTitle(), "Signatures");
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        EXPECT_EQ(labels, QStringList{"Who signs the session check? One name per line; each gets a "
                                      "line to sign on with date and place. Leave it empty for "
                                      "none."});
        ASSERT_NE(dialog.edit, nullptr);
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("signatureNames"), dialog.edit);
        EXPECT_EQ(dialog.edit->toPlainText(), c.shown);
        EXPECT_EQ(dialog.names(), c.before);
        dialog.edit->setPlainText(c.typed);
        EXPECT_EQ(dialog.names(), c.names);
    }
}

// Who signs is asked in that dialog before every export: names accepted are kept and offered
// again, a cancel after them keeps them and writes nothing, and names accepted after a cancel win.
TEST_F(WindowTest, TheSignaturesDialogKeepsTheNamesAcceptedLast) {
    makeWindow(100);
    ASSERT_TRUE(open(session("pair", twoChannels())));
    const std::string pdf = dir.file("pair-check.pdf");
    window->sessionCheck->chooseFile = [&] { return QString::fromStdString(pdf); };
    const struct {
        const char* typed;
        bool accepted;
        const char* offered;  // in the dialog's field as it opens
        QStringList kept;     // after it closed
        bool written;
    } steps[] = {
        {"Ólöf → µ\nZoë…", true, "", {"Ólöf → µ", "Zoë…"}, true},
        {"B. Jones", false, "Ólöf → µ\nZoë…", {"Ólöf → µ", "Zoë…"}, false},
        {"  é \n", true, "Ólöf → µ\nZoë…", {"é"}, true},
        {"", true, "é", {}, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        std::filesystem::remove(pdf);
        QString offered = "not asked";
        NextDialog<SignatureNamesDialog> answer([&](SignatureNamesDialog& dialog) {
            offered = dialog.edit->toPlainText();
            dialog.edit->setPlainText(QString::fromUtf8(step.typed));
            QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
            buttons->button(step.accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        window->sessionCheck->exportAction->trigger();
        EXPECT_EQ(answer.answered, 1);
        EXPECT_EQ(offered, QString::fromUtf8(step.offered));
        EXPECT_EQ(window->sessionCheck->signatures, step.kept);
        EXPECT_EQ(std::filesystem::exists(pdf), step.written);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Without a file chosen for it, the export asks in a save dialog titled for it that suggests the
// recording's name with "-check.pdf"; cancelled, nothing is written. The print dialog is titled
// for the check and names the document for the recording; cancelled, nothing is said.
TEST_F(WindowTest, TheSaveAndPrintDialogsAreTitledForTheCheck) {
    makeWindow(100);
    ASSERT_TRUE(open(session("Kví → µé…", twoChannels())));
    window->sessionCheck->askSignatures = [](const QStringList&) { return QStringList(); };
    QString title, suggested;
    {
        NextDialog<QFileDialog> answer([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            suggested = dialog.selectedFiles().value(0);
            dialog.reject();
        });
        window->sessionCheck->exportAction->trigger();
        ASSERT_EQ(answer.answered, 1);
    }
    EXPECT_EQ(title, "Export session check");
    EXPECT_EQ(QFileInfo(suggested).fileName(), "Kví → µé…-check.pdf");
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(dir.file("Kví → µé…-check.pdf"))));

    QString document;
    {
        NextDialog<QPrintDialog> answer([&](QPrintDialog& dialog) {
            title = dialog.windowTitle();
            document = dialog.printer()->docName();
            dialog.reject();
        });
        window->sessionCheck->printAction->trigger();
        ASSERT_EQ(answer.answered, 1);
    }
    EXPECT_EQ(title, "Print session check");
    EXPECT_EQ(document, "Kví → µé…-check");
    EXPECT_TRUE(messages.shown.empty());
}

// The words of each page of a PDF in order, single spaces between them; nothing when
// poppler-utils is not installed.
std::vector<std::string> pagesOf(const std::string& pdf) {
    const ProgramRun info = runProgram("pdfinfo", shellQuoted(pdf));
    const size_t at = info.out.find("\nPages:");
    if (info.exit != 0 || at == std::string::npos) return {};
    std::vector<std::string> pages;
    for (int p = 1, count = std::stoi(info.out.substr(at + 7)); p <= count; ++p) {
        const std::string n = std::to_string(p);
        const ProgramRun text =
            runProgram("pdftotext", "-f " + n + " -l " + n + " " + shellQuoted(pdf) + " -");
        std::string flat;
        for (const char ch : text.out) {
            const bool blank = ch == ' ' || ch == '\n' || ch == '\f';
            if (!blank || (!flat.empty() && flat.back() != ' ')) flat += blank ? ' ' : ch;
        }
        pages.push_back(flat);
    }
    return pages;
}

// One line of pdfinfo's, after "FIELD:" and its padding.
std::string pdfInfo(const std::string& pdf, const std::string& field) {
    const std::string info = "\n" + runProgram("pdfinfo", shellQuoted(pdf)).out;
    const size_t at = info.find("\n" + field + ":");
    if (at == std::string::npos) return "(no " + field + ")";
    const size_t from = info.find_first_not_of(' ', at + field.size() + 2);
    return info.substr(from, info.find('\n', from) - from);
}

// The document's pages one after another: each recording's page, its hand counts, notes and
// signatures after it only where it has any (on the first recording, on the last), the recordings
// that could not be counted last. Its title names its one recording as a reader sees the name.
TEST(SessionCheckDocument, EachRecordingsPagesInOrderTheUncountedLast) {
    TempDir dir;
    const std::optional<SessionCheckContent> gathered = checkOfTwoChannels(dir);
    ASSERT_TRUE(gathered);
    // Pages of other recordings: the same figures under other names, signed or not.
    auto page = [&](const char* name, std::vector<std::string> signatures = {}) {
        SessionCheckContent c = *gathered;
        c.fileName = name;
        c.dispute.signatures = std::move(signatures);
        return c;
    };
    const char* a = "Kví → µé….blb";
    const char* b = "day4.blb";
    const std::string mainA = "Session check: " + std::string(a) + " ";
    const std::string mainB = "Session check: day4.blb ";
    const std::string signedA = std::string(a) + ", hand counts, notes and signatures";
    const std::string signedB = "day4.blb, hand counts, notes and signatures";
    const std::vector<UncheckedRecording> lost{{"lost.blb", "Cant find corresponding reportfile"}};
    const struct {
        const char* what;
        std::vector<SessionCheckContent> contents;
        std::vector<UncheckedRecording> unchecked;
        std::vector<std::vector<std::string>> pages;  // words each page holds
        std::string title;
    } cases[] = {
        {"one", {page(a)}, {}, {{mainA, "Frame width"}}, "Session check: " + std::string(a)},
        {"one signed",
         {page(a, {"Ólöf"})},
         {},
         {{mainA}, {signedA, "Ólöf"}},
         "Session check: " + std::string(a)},
        {"the first signed",
         {page(a, {"Ólöf"}), page(b)},
         {},
         {{mainA}, {signedA, "Ólöf"}, {mainB}},
         "Session check"},
        {"the last signed",
         {page(a), page(b, {"Zoë…"})},
         {},
         {{mainA}, {mainB}, {signedB, "Zoë…"}},
         "Session check"},
        {"two and one not counted",
         {page(a), page(b)},
         lost,
         {{mainA}, {mainB}, {"Recordings without a page", "lost.blb"}},
         "Session check"},
        {"none counted", {}, lost, {{"Recordings without a page", "lost.blb"}}, "Session check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray pdf = sessionCheckPdf(c.contents, c.unchecked);
        ASSERT_FALSE(pdf.isEmpty());
        writeBytes(dir.file("check.pdf"), std::string_view(pdf.data(), pdf.size()));
        const std::vector<std::string> pages = pagesOf(dir.file("check.pdf"));
        if (pages.empty())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p)
            for (const std::string& words : c.pages[p])
                EXPECT_NE(pages[p].find(words), std::string::npos)
                    << words << "\nnot on page " << p + 1 << ":\n"
                    << pages[p];
        EXPECT_EQ(pdfInfo(dir.file("check.pdf"), "Title"), c.title);
        EXPECT_EQ(pdfInfo(dir.file("check.pdf"), "Creator"), "Velkor");
    }
}

// The page is laid out on the whole A4 sheet, upright and without margins, whatever the printer
// was set to before: the page draws its own margins.
TEST(SessionCheckDocument, ThePageIsTheWholeUprightA4Sheet) {
    TempDir dir;
    const std::optional<SessionCheckContent> content = checkOfTwoChannels(dir);
    ASSERT_TRUE(content);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("printed.pdf")));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(20, 30, 40, 50)));
    ASSERT_TRUE(paintSessionCheckPages(printer, {*content}));
    const QPageLayout layout = printer.pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(layout.margins(QPageLayout::Point), QMarginsF(0, 0, 0, 0));
}

}  // namespace
}  // namespace velkor::test
