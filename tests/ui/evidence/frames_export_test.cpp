// The window's "Export frames…", driven through its hooks: the request is the open recording at
// the frame width it reads, at the frame shown; the frames chosen are written as the count from
// frame 1 had them; the From/To dialog starts at the frame shown and refuses a range that cannot
// be kept; with nothing open, a range refused, a choice cancelled or a file that cannot be written,
// nothing is written, a good file stays as it was and a message says why where one is due; a size
// class or a counter type of 0 is named on the pages as any other.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "replay/whole_count.h"
#include "tests/support/bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/touching_session.h"
#include "tests/support/window_fixture.h"
#include "ui/evidence/frame_range_dialog.h"
#include "ui/evidence/frames_evidence_page.h"
#include "ui/evidence/frames_export.h"

namespace velkor::test {
namespace {

class FramesExportTest : public testing::Test {
protected:
    void SetUp() override {
        recording = writeTouchingSession(dir, "touching", 21);
        engine.setFrameWidth(300);
        ASSERT_TRUE(engine.OpenBlbFile(recording));
        for (int f = 2; f <= 7; ++f) engine.FarwardbtnClick();
        exporter.request = [this] { return FramesExport::requestFor(engine, 5); };
    }
    // The counters the count from frame 1 holds at the end of `frame`, as the window shows them.
    ChannelArray<int32_t> countersAsCounted(int32_t frame) {
        HeadlessEngine headless(300, 5);
        ChannelArray<int32_t> counters{};
        headless.engine.onFrameRead = [&](int32_t f) {
            if (f == frame) counters = headless.engine.readOuts().counters;
        };
        countWholeRecording(headless.engine, recording,
                            [&](int32_t f, int32_t) { return f < frame; });
        return counters;
    }

    TempDir dir;
    std::string recording;
    Tsett settings;
    ReplayEngine engine{settings, nullptr};
    QWidget window;
    RecordedMessages messages;
    FramesExport exporter{&window, messages};
};

TEST_F(FramesExportTest, RequestIsTheOpenRecordingAtTheFrameShown) {
    engine.setClassOverrides({-1, -1, 6, -1, -1});
    const std::optional<FramesExport::Request> r = exporter.request();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recording.toStdString(), recording);
    EXPECT_EQ(r->options.frameWidth, 300);
    EXPECT_EQ(r->options.counterType, 5);
    EXPECT_EQ(r->options.classes[2], 6);
    EXPECT_EQ(r->options.from, 7);
    EXPECT_EQ(r->options.to, 7);
    EXPECT_EQ(r->frameCount, engine.frameCount());
    // A picture narrowed since: the frames are still those of the width they were read with.
    engine.setFrameWidth(200);
    EXPECT_EQ(exporter.request()->options.frameWidth, 300);
    EXPECT_EQ(exporter.request()->options.from, 7);
}

// Frames read one line wide are a width as any other: the request keeps it and the frame last
// read when the picture's width has changed since.
TEST_F(FramesExportTest, FramesOfOneLineReadKeepTheirWidth) {
    engine.setFrameWidth(1);
    for (int move = 0; move < 3; ++move) engine.FarwardbtnClick();
    ASSERT_EQ(engine.readFrameWidth(), 1);
    const int32_t read = engine.lastFrameRead();
    engine.setFrameWidth(200);
    const std::optional<FramesExport::Request> r = exporter.request();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->options.frameWidth, 1);
    EXPECT_EQ(r->options.from, read);
    EXPECT_EQ(r->options.to, read);
}

// Frames asked for from elsewhere (the notes' frames) are where the dialog begins, both ends; the
// action itself says what it writes.
TEST_F(FramesExportTest, TheFramesAskedForAreWhereTheChoiceBegins) {
    std::vector<FramesExport::FrameRange> asked;
    exporter.chooseFrames = [&](const FramesExport::Request& r) {
        asked.push_back({r.options.from, r.options.to});
        return std::optional<FramesExport::FrameRange>();
    };
    exporter.exportFrames(3, 9);
    exporter.exportFrames(8, 8);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(std::tie(asked[0].from, asked[0].to), std::make_tuple(3, 9));
    EXPECT_EQ(std::tie(asked[1].from, asked[1].to), std::make_tuple(8, 8));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(exporter.exportAction->toolTip(),
              "Frames as the continuous count from frame 1 had them, with their marks and "
              "counters, as a PDF file");
}

TEST_F(FramesExportTest, WritesTheFramesChosenAsCountedFromFrameOne) {
    const std::string pdf = dir.file("frames.pdf");
    FramesExport::FrameRange asked;
    exporter.chooseFrames = [&](const FramesExport::Request& r) {
        asked = {r.options.from, r.options.to};
        return std::optional<FramesExport::FrameRange>({5, 9});
    };
    exporter.chooseFile = [&] { return QString::fromStdString(pdf); };
    exporter.exportAction->trigger();
    EXPECT_EQ(asked.from, 7);  // the dialog is asked with the frame shown
    EXPECT_EQ(asked.to, 7);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(readBytes(pdf).substr(0, 5), "%PDF-");

    ProgramRun text = runProgram("pdftotext", "-raw " + shellQuoted(pdf) + " -");
    if (text.exit != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // A caption may wrap at a space.
    std::replace(text.out.begin(), text.out.end(), '\n', ' ');
    for (int32_t frame : {5, 9}) {
        const ChannelArray<int32_t> counters = countersAsCounted(frame);
        const std::string counts = "Counter 1 " + std::to_string(counters[1]) + ", Counter 2 " +
                                   std::to_string(counters[2]) + ", Counter 3 " +
                                   std::to_string(counters[3]) + ", total " +
                                   std::to_string(counters[1] + counters[2] + counters[3]);
        const std::string caption = "touching.blb \u2013 frame " + std::to_string(frame);
        const size_t at = text.out.find(caption);
        ASSERT_NE(at, std::string::npos) << caption << " not in\n" << text.out;
        EXPECT_NE(text.out.substr(at, 200).find(counts), std::string::npos)
            << counts << "\n"
            << text.out.substr(at, 200);
    }
    EXPECT_EQ(text.out.find("frame 10"), std::string::npos);
}

// A counter type and a size class of 0 are named as any other, on the first channel or the last,
// in the page's sentence on the count and in the command that gives the same figures.
TEST_F(FramesExportTest, ClassesAndCounterTypesOf0AreNamedOnThePages) {
    struct Case {
        int32_t counterType;
        ChannelArray<int32_t> classes;
        std::string said;     // in the sentence on the count
        std::string options;  // of velkor-count, after --frame-width
    };
    const Case cases[] = {
        {0,
         {-1, 0, -1, -1, -1},
         "the end of each frame. Counter 1 counted with size class 0.",
         " --counter-type 0 --class 1=0"},
        {-1,
         {-1, -1, -1, 0, -1},
         "the end of each frame. Counter 3 counted with size class 0.",
         " --class 3=0"},
        {5,
         {-1, 0, -1, 0, -1},
         "the end of each frame. Counter 1 counted with size class 0, Counter 3 counted with size "
         "class 0. Overload correction on.",
         " --counter-type 5 --class 1=0 --class 3=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        engine.setClassOverrides(c.classes);
        exporter.request = [&] { return FramesExport::requestFor(engine, c.counterType); };
        exporter.chooseFrames = [](const FramesExport::Request&) {
            return std::optional<FramesExport::FrameRange>({2, 3});
        };
        const std::string pdf = dir.file("frames.pdf");
        std::filesystem::remove(pdf);
        exporter.chooseFile = [&] { return QString::fromStdString(pdf); };
        exporter.exportAction->trigger();
        EXPECT_TRUE(messages.shown.empty());
        ProgramRun text = runProgram("pdftotext", "-raw " + shellQuoted(pdf) + " -");
        if (text.exit != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        std::replace(text.out.begin(), text.out.end(), '\n', ' ');
        // The frames kept, the recording's frames and their width, each from its own source.
        const std::string sentence = "Frames 2 to 3 of " + std::to_string(engine.frameCount()) +
                                     ", frames of 300 lines, as the continuous count from frame 1 "
                                     "had them: the counters are its totals at " +
                                     c.said;
        EXPECT_NE(text.out.find(sentence), std::string::npos) << sentence << "\nnot in\n"
                                                              << text.out;
        if (c.counterType != 5) {
            EXPECT_EQ(text.out.find("Overload correction"), std::string::npos) << text.out;
        }
        const std::string command = "The same figures: velkor-count --frame-width 300" + c.options +
                                    " --from 2 --to 3 --as-counted --explain " + "touching.blb";
        EXPECT_NE(text.out.find(command), std::string::npos) << command << "\nnot in\n" << text.out;
    }
}

TEST(FrameRangeDialog, StartsAtTheFrameShownAndRefusesWhatCannotBeKept) {
    FrameRangeDialog dialog(7, 300);
    EXPECT_EQ(dialog.from(), 7);
    EXPECT_EQ(dialog.to(), 7);
    EXPECT_EQ(dialog.toBox->maximum(), 300);
    EXPECT_EQ(dialog.fromBox->minimum(), 1);
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());
    struct Case {
        int32_t from, to;
        const char* refusal;
    };
    for (const Case& c :
         std::vector<Case>{{1, 200, ""},
                           {1, 201, "At most 200 frames can be exported at once; 1..201 are 201."},
                           {9, 5, "The first frame comes after the last."},
                           {8, 7, "The first frame comes after the last."},
                           {300, 300, ""}}) {
        dialog.setRange(c.from, c.to);
        EXPECT_EQ(dialog.refusal().toStdString(), c.refusal) << c.from << ".." << c.to;
        EXPECT_EQ(ok->isEnabled(), std::string(c.refusal).empty()) << c.from << ".." << c.to;
    }
}

// The fields are labelled with their keys and named for tools that drive the window; the dialog
// says what is written and how many frames go on a page.
TEST(FrameRangeDialog, LabelsAndNamesItsFieldsAndSaysWhatIsWritten) {
    FrameRangeDialog dialog(7, 300);
    EXPECT_EQ(dialog.findChild<QSpinBox*>("fromFrame"), dialog.fromBox);
    EXPECT_EQ(dialog.findChild<QSpinBox*>("toFrame"), dialog.toBox);
    const auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_TRUE(form);
    for (const auto& [box, label] :
         {std::pair{dialog.fromBox, "&From frame:"}, std::pair{dialog.toBox, "&To frame:"}}) {
        const auto* shown = qobject_cast<QLabel*>(form->labelForField(box));
        ASSERT_TRUE(shown) << label;
        EXPECT_EQ(shown->text(), label);
        EXPECT_EQ(shown->buddy(), box) << label;
    }
    const QString explanation =
        QString(
            "The frames as the continuous count from frame 1 had them, with their marks and "
            "counters, %1 frames a page.")
            .arg(evidenceFramesPerPage);
    bool said = false;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) said = said || l->text() == explanation;
    EXPECT_TRUE(said) << explanation.toStdString();
}

// The dialog's first and last frame held inside the recording's frames, the last never before the
// first; a recording too short for one whole frame still has frame 1.
TEST(FrameRangeDialog, TheFramesAskedAreHeldInsideTheRecording) {
    struct Case {
        int32_t first, lastAsked, frameCount;
        int32_t from, to, last;
    };
    const Case cases[] = {
        {0, 0, 300, 1, 1, 300}, {500, 600, 300, 300, 300, 300},
        {7, 3, 300, 7, 7, 300}, {299, 301, 300, 299, 300, 300},
        {1, 1, 0, 1, 1, 1},     {4, 9, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.first << ".." << c.lastAsked << " of " << c.frameCount);
        FrameRangeDialog dialog(c.first, c.lastAsked, c.frameCount);
        EXPECT_EQ(dialog.from(), c.from);
        EXPECT_EQ(dialog.to(), c.to);
        EXPECT_EQ(dialog.fromBox->maximum(), c.last);
        EXPECT_EQ(dialog.toBox->maximum(), c.last);
    }
}

TEST(FramesExportNames, TheSuggestedFileNamesTheRecordingAndTheFrames) {
    const std::tuple<const char*, int32_t, int32_t, const char*> cases[] = {
        {"/data/kví 3/morgun.blb", 12, 12, "morgun-frame-12.pdf"},
        {"/data/kví 3/morgun.blb", 1, 200, "morgun-frames-1-200.pdf"},
        {"/data/a.b.blc", 5, 6, "a.b-frames-5-6.pdf"},
        {"", 3, 3, "frames-frame-3.pdf"},
    };
    for (const auto& [recording, from, to, name] : cases)
        EXPECT_EQ(suggestedFramesFileName(QString::fromUtf8(recording), from, to).toStdString(),
                  name)
            << recording << " " << from << ".." << to;
}

TEST_F(FramesExportTest, NothingIsWrittenWhereNothingShouldBe) {
    const std::string good = dir.file("good.pdf");
    writeBytes(good, "%PDF- a good file");
    QString chosen = QString::fromStdString(good);
    std::optional<FramesExport::FrameRange> range = FramesExport::FrameRange{1, 201};
    exporter.chooseFrames = [&](const FramesExport::Request&) { return range; };
    exporter.chooseFile = [&] { return chosen; };

    // More than can be kept at once.
    exporter.exportAction->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().first, MessageKind::warning);
    EXPECT_TRUE(messages.shown.back().second.contains("1..201 are 201"));
    // The frames' choice or the file's cancelled: nothing to say.
    range.reset();
    exporter.exportAction->trigger();
    range = FramesExport::FrameRange{2, 3};
    chosen.clear();
    exporter.exportAction->trigger();
    EXPECT_EQ(messages.shown.size(), 1u);
    // A file that cannot be written is named.
    chosen = QString::fromStdString(dir.file("no folder/frames.pdf"));
    exporter.exportAction->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.back().first, MessageKind::error);
    EXPECT_TRUE(messages.shown.back().second.contains(chosen))
        << messages.shown.back().second.toStdString();
    // Nothing open.
    exporter.request = [] { return std::optional<FramesExport::Request>(); };
    chosen = QString::fromStdString(good);
    exporter.exportAction->trigger();
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_TRUE(messages.shown.back().second.startsWith("Open a recording first"));
    EXPECT_EQ(readBytes(good), "%PDF- a good file");
}

// Pages that could not be drawn leave the file chosen as it was, and the message names that file
// and says so; the frames counted for them were the ones chosen.
TEST_F(FramesExportTest, PagesThatCannotBeDrawnLeaveTheFileAndSaySo) {
    const std::string good = dir.file("good.pdf");
    writeBytes(good, "%PDF- a good file");
    exporter.chooseFrames = [](const FramesExport::Request&) {
        return std::optional<FramesExport::FrameRange>({4, 6});
    };
    exporter.chooseFile = [&] { return QString::fromStdString(good); };
    std::vector<int32_t> framesDrawn;
    exporter.drawPages = [&](const FramesEvidence& evidence) {
        for (const KeptFrame& f : evidence.kept) framesDrawn.push_back(f.frame);
        return QByteArray();
    };
    exporter.exportAction->trigger();
    EXPECT_EQ(framesDrawn, (std::vector<int32_t>{4, 5, 6}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().first, MessageKind::error);
    EXPECT_EQ(messages.shown.back().second.toStdString(), good + ": the pages could not be drawn");
    EXPECT_EQ(readBytes(good), "%PDF- a good file");
}

}  // namespace
}  // namespace velkor::test
