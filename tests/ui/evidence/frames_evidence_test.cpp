// Frames kept as evidence: each kept frame's counters are the totals of a count from frame 1 to
// the end of that frame, its summary the verdicts velkor-count --explain gives its objects; the
// PDF that `velkor --frames-pdf` writes says the same when read back with pdftotext, in pixels a
// reader can read, each page numbered and no word covering another; a range that cannot be kept
// is refused with the recording named and nothing written.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "replay/whole_count.h"
#include "tests/support/bytes.h"
#include "tests/support/pdf_images.h"
#include "tests/support/pdf_words.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/velkor-synth/session_writer.h"
#include "ui/evidence/frames_evidence.h"
#include "ui/evidence/frames_evidence_command.h"
#include "ui/evidence/frames_evidence_page.h"

namespace velkor::test {
namespace {

using nlohmann::json;

ProgramRun run(const std::string& program, const std::string& arguments) {
    return runProgram(program, arguments, 300);
}

std::string q(const std::string& s) {
    return shellQuoted(s);
}

bool havePoppler() {
    return run("pdftotext", "-v").exit == 0 && run("pdfinfo", "-v").exit == 0;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Four channels of touching fish with noise, 40000 lines (about 36 s); `stem` without extension.
std::string fourChannels(const std::string& stem) {
    synth::SessionOptions o;
    o.out = stem;
    o.scene.seed = 9;
    o.scene.lines = 40000;
    o.scene.density = 4;
    o.scene.touching = 0.4;
    o.scene.noise = 3;
    o.scene.channels = {{10, 120, 2}, {130, 250, 3}, {260, 380, 1}, {390, 500, 4}};
    synth::writeSession(o);
    return synth::recordingName(o.out);
}

// What the window shows after each frame of a count from frame 1: the counters and the time.
struct Shown {
    ChannelArray<int32_t> counters{};
    std::string time;
};
std::map<int32_t, Shown> shownAsCounted(const std::string& recording, int32_t frameWidth) {
    HeadlessEngine headless(frameWidth, -1);
    std::map<int32_t, Shown> shown;
    headless.engine.onFrameRead = [&](int32_t frame) {
        shown[frame] = {headless.engine.readOuts().counters, headless.engine.readOuts().timeText};
    };
    EXPECT_TRUE(countWholeRecording(headless.engine, recording));
    return shown;
}

// Per frame the verdicts of the objects that ended in it, from velkor-count --explain.
std::map<int, std::map<std::string, int>> explainedVerdicts(const std::string& recording,
                                                            int frameWidth, int from, int to) {
    const ProgramRun r =
        run(VELKOR_COUNT_EXE, "--explain --as-counted --from " + std::to_string(from) + " --to " +
                                  std::to_string(to) + " --frame-width " +
                                  std::to_string(frameWidth) + " " + q(recording));
    EXPECT_EQ(r.exit, 0) << r.err;
    std::map<int, std::map<std::string, int>> verdicts;
    for (const std::string& line : linesOf(r.out)) {
        const json record = json::parse(line);
        if (record.contains("ended"))
            ++verdicts[record["ended"]["frame"].get<int>()]
                      [record["ended"]["verdict"].get<std::string>()];
    }
    return verdicts;
}

// "Counted 12, rejected 3: 2 too short, 1 too wide" made from velkor-count's verdicts.
std::string summaryOf(const std::map<std::string, int>& verdicts) {
    int counted = 0, rejected = 0;
    for (const auto& [verdict, n] : verdicts) (verdict == "counted" ? counted : rejected) += n;
    return "Counted " + std::to_string(counted) + ", rejected " + std::to_string(rejected);
}

class FramesEvidenceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        recording = new std::string(fourChannels(dir->file("four")));
    }
    static void TearDownTestSuite() {
        delete recording;
        delete dir;
    }
    static TempDir* dir;
    static std::string* recording;
};
TempDir* FramesEvidenceTest::dir = nullptr;
std::string* FramesEvidenceTest::recording = nullptr;

TEST_F(FramesEvidenceTest, KeptFramesHoldTheTotalsOfTheCountFromFrameOne) {
    constexpr int32_t width = 700;
    FramesEvidenceOptions options;
    options.from = 20;
    options.to = 27;
    options.frameWidth = width;
    const std::optional<FramesEvidence> evidence = gatherFramesEvidence(*recording, options);
    ASSERT_TRUE(evidence);
    ASSERT_EQ(evidence->kept.size(), 8u);
    EXPECT_EQ(evidence->frames, 40000 / width + 1);
    EXPECT_EQ(evidence->channelCount, 4);
    const std::map<int32_t, Shown> shown = shownAsCounted(*recording, width);
    const auto verdicts = explainedVerdicts(*recording, width, 20, 27);
    int rejectedSomewhere = 0;
    for (int32_t f = 20; f <= 27; ++f) {
        const KeptFrame& kept = evidence->kept[size_t(f - 20)];
        EXPECT_EQ(kept.frame, f);
        EXPECT_EQ(kept.firstLine, (f - 1) * width + 1);
        EXPECT_EQ(kept.counters, shown.at(f).counters) << "frame " << f;
        EXPECT_EQ(kept.timeText, shown.at(f).time) << "frame " << f;
        // The summary as the window words it, with velkor-count's counted and rejected objects.
        const std::string summary = keptFrameSummary(kept).toStdString();
        EXPECT_EQ(
            summary.rfind(
                summaryOf(verdicts.count(f) ? verdicts.at(f) : std::map<std::string, int>{}), 0),
            0u)
            << "frame " << f << ": " << summary;
        rejectedSomewhere += summary.find("rejected 0") == std::string::npos;
    }
    EXPECT_GT(rejectedSomewhere, 0) << "the session should reject objects in some frame";
}

TEST_F(FramesEvidenceTest, RangesThatCannotBeKeptAreRefusedNamingTheRecording) {
    struct Case {
        int32_t from, to;
        const char* problem;
    };
    // Word for word, with every number of the request a different one.
    for (const Case& c :
         std::vector<Case>{{0, 3, "frames 0..3: frame 0 is before the first frame, 1"},
                           {9, 5, "frames 9..5: the first comes after the last"},
                           {2, 202, "the export takes at most 200 frames; 2..202 are 201"},
                           {55, 80, "has 51 frames of 800 lines; frame 80 is beyond the last"}}) {
        FramesEvidenceOptions options;
        options.from = c.from;
        options.to = c.to;
        options.frameWidth = 800;  // 51 frames
        try {
            gatherFramesEvidence(*recording, options);
            ADD_FAILURE() << c.from << ".." << c.to << " was kept";
        } catch (const FrameRangeError& e) {
            EXPECT_EQ(e.file(), *recording);
            EXPECT_EQ(e.what(), *recording + ": " + c.problem);
        }
    }
}

// What is wrong with a range before the recording is read, word for word: the first frame named
// where it is the one at fault, the option or action named as given.
TEST(FramesEvidenceRanges, AProblemNamesTheFrameAtFault) {
    struct Case {
        int32_t from, to;
        const char* option;
        const char* problem;
    };
    const Case cases[] = {
        {1, 1, "--frames-pdf", ""},
        {7, 206, "--frames-pdf", ""},
        {0, 0, "--frames-pdf", "frames 0..0: frame 0 is before the first frame, 1"},
        {-4, 9, "the export", "frames -4..9: frame -4 is before the first frame, 1"},
        {12, 11, "--frames-pdf", "frames 12..11: the first comes after the last"},
        {7, 207, "--frames-pdf", "--frames-pdf takes at most 200 frames; 7..207 are 201"},
        {3, 900, "the export", "the export takes at most 200 frames; 3..900 are 898"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameRangeProblem(c.from, c.to, c.option), c.problem) << c.from << ".." << c.to;
}

std::string framesPdf(const std::string& pdf, const std::string& arguments,
                      const std::string& recording, int expectedExit = 0) {
    const ProgramRun r =
        run(VELKOR_EXE, "--frames-pdf " + q(pdf) + " " + arguments + " " + q(recording));
    EXPECT_EQ(r.exit, expectedExit) << r.err;
    return r.err;
}

TEST_F(FramesEvidenceTest, PdfCaptionsReadBackAsVelkorCountsTrace) {
    if (!havePoppler()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    constexpr int width = 600;
    const std::string pdf = dir->file("frames.pdf");
    framesPdf(pdf, "--from 30 --to 36 --frame-width 600", *recording);
    const ProgramRun info = run("pdfinfo", q(pdf));
    EXPECT_NE(info.out.find("Pages:           2"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("595 x 842 pts (A4)"), std::string::npos) << info.out;

    const ProgramRun trace =
        run(VELKOR_COUNT_EXE,
            "--trace --as-counted --from 30 --to 36 --frame-width 600 " + q(*recording));
    ASSERT_EQ(trace.exit, 0) << trace.err;
    std::map<int, std::vector<int>> totals;
    for (const std::string& line : linesOf(trace.out)) {
        const json record = json::parse(line);
        if (record.contains("frame") && record.contains("totals"))
            totals[record["frame"].get<int>()] = record["totals"].get<std::vector<int>>();
    }
    ASSERT_EQ(totals.size(), 7u) << trace.out;
    const std::map<int32_t, Shown> shown = shownAsCounted(*recording, width);
    ProgramRun text = run("pdftotext", "-raw " + q(pdf) + " -");
    ASSERT_EQ(text.exit, 0) << text.err;
    // A caption may wrap at a space.
    std::replace(text.out.begin(), text.out.end(), '\n', ' ');
    for (const auto& [frame, t] : totals) {
        std::string caption = "four.blb \u2013 frame " + std::to_string(frame) + " \u2013 " +
                              shown.at(frame).time + " \u2013 ";
        int sum = 0;
        for (size_t c = 0; c < t.size(); ++c) {
            caption += (c ? ", Counter " : "Counter ") + std::to_string(c + 1) + " " +
                       std::to_string(t[c]);
            sum += t[c];
        }
        caption += ", total " + std::to_string(sum);
        EXPECT_NE(text.out.find(caption), std::string::npos) << caption << "\nnot in\n" << text.out;
    }
    EXPECT_NE(text.out.find("Frames as counted: four.blb"), std::string::npos);
    EXPECT_NE(text.out.find("--from 30 --to 36 --as-counted --explain four.blb"), std::string::npos)
        << text.out;
}

TEST_F(FramesEvidenceTest, RefusalsNameTheRecordingAndWriteNothing) {
    const std::string pdf = dir->file("refused.pdf");
    const std::string good = dir->file("good.pdf");
    writeBytes(good, "%PDF- a good file");
    struct Case {
        std::string arguments;
        int exit;
        std::string message;
    };
    const std::string name = *recording;
    for (const Case& c : std::vector<Case>{
             {"--from 1 --to 201", 2,
              name + ": --frames-pdf takes at most 200 frames; 1..201 are 201"},
             {"--from 100 --to 400", 2, "--frames-pdf takes at most 200 frames; 100..400 are 301"},
             {"--from 7 --to 6", 2, name + ": "},
             {"--from 30 --to 90", 2,
              "velkor: " + name + ": has 36 frames of 1116 lines; frame 90 is beyond the last\n"},
             {"--from 0 --to 2", 2,
              "velkor: " + name + ": frames 0..2: frame 0 is before the first frame, 1\n"},
             {"--from 3", 2, "--frames-pdf needs --from F, --to G"},
             {"--from x --to 4", 2, "--frames-pdf needs --from F, --to G"}}) {
        for (const std::string& out : {pdf, good}) {
            const std::string err = framesPdf(out, c.arguments, *recording, c.exit);
            EXPECT_NE(err.find(c.message), std::string::npos) << c.arguments << ": " << err;
        }
        EXPECT_FALSE(std::filesystem::exists(pdf)) << c.arguments;
        EXPECT_EQ(readBytes(good), "%PDF- a good file") << c.arguments;
    }
    // A recording without its report, and a file that cannot be written.
    std::filesystem::copy_file(*recording, dir->file("lonely.blb"));
    const std::string lonely = framesPdf(good, "--from 1 --to 2", dir->file("lonely.blb"), 1);
    EXPECT_NE(lonely.find("lonely.blb"), std::string::npos) << lonely;
    // The output file is named as the one not written, the recording as the one with the problem.
    EXPECT_NE(lonely.find("\nvelkor: " + good + " was not written\n"), std::string::npos) << lonely;
    EXPECT_EQ(lonely.find("velkor: " + dir->file("lonely.blb") + " was not written"),
              std::string::npos)
        << lonely;
    EXPECT_EQ(lonely.find("velkor: " + good + ": "), std::string::npos) << lonely;
    EXPECT_EQ(readBytes(good), "%PDF- a good file");
    const std::string nowhere = dir->file("no folder/frames.pdf");
    EXPECT_NE(framesPdf(nowhere, "--from 1 --to 2", *recording, 1).find(nowhere),
              std::string::npos);
}

// Each page says which of how many it is, and no word on it covers another.
TEST_F(FramesEvidenceTest, PagesAreNumberedAndNoWordCoversAnother) {
    if (!havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string pdf = dir->file("numbered.pdf");
    framesPdf(pdf, "--from 30 --to 38 --frame-width 600", *recording);
    const ProgramRun r = run("pdftotext", "-bbox " + q(pdf) + " -");
    ASSERT_EQ(r.exit, 0) << r.err;
    using Word = PdfWord;
    const std::vector<std::vector<Word>> pages = pdfWordsByPage(r.out);
    ASSERT_EQ(pages.size(), 3u);  // nine frames, four a page
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::string text;
        for (const Word& w : pages[p]) text += w.text + " ";
        EXPECT_NE(text.find(", page " + std::to_string(p + 1) + " of 3 "), std::string::npos)
            << text;
        for (const std::string& covering : wordsCoveringOthers(pages[p])) ADD_FAILURE() << covering;
    }
}

TEST_F(FramesEvidenceTest, TwoHundredFramesAreWritten) {
    if (!havePoppler()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const std::string pdf = dir->file("two hundred.pdf");
    framesPdf(pdf, "--from 1 --to 200 --frame-width 150", *recording);
    const ProgramRun info = run("pdfinfo", q(pdf));
    EXPECT_NE(info.out.find("Pages:           50"), std::string::npos) << info.out;
}

TEST_F(FramesEvidenceTest, CaptionsReadBackFromThePixels) {
    if (run("pdftoppm", "-v").exit != 0 || run("tesseract", "--version").exit != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) or tesseract (tesseract-ocr) is not installed";
    const std::string pdf = dir->file("read.pdf");
    framesPdf(pdf, "--from 12 --to 15", *recording);
    ASSERT_EQ(run("pdftoppm", "-png -r 150 -f 1 -l 1 " + q(pdf) + " " + q(dir->file("read"))).exit,
              0);
    const ProgramRun ocr = run("tesseract", q(dir->file("read-1.png")) + " - --psm 4");
    ASSERT_EQ(ocr.exit, 0) << ocr.err;
    const std::map<int32_t, Shown> shown = shownAsCounted(*recording, linesPerSecond);
    // The dashes between the parts may read back as any dash; the digits must be exact.
    for (int32_t frame = 12; frame <= 15; ++frame) {
        const Shown& s = shown.at(frame);
        const std::regex caption("frame " + std::to_string(frame) + " . " + s.time +
                                 " . Counter 1 " + std::to_string(s.counters[1]) + ", Counter 2 " +
                                 std::to_string(s.counters[2]));
        EXPECT_TRUE(std::regex_search(ocr.out, caption))
            << "frame " << frame << " at " << s.time << " not read in\n"
            << ocr.out;
    }
}

// Each frame's picture fills its place in its own proportions, one column a line, and the
// recording's last, shorter frame is as wide as the others, blank after its last line.
TEST_F(FramesEvidenceTest, EveryFrameIsDrawnInItsOwnProportionsTheLastToo) {
    if (!havePoppler()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    constexpr int width = 600;
    constexpr int frames = 40000 / width + 1;  // the last holds 400 lines
    const std::string pdf = dir->file("proportions.pdf");
    framesPdf(pdf,
              "--from " + std::to_string(frames - 5) + " --to " + std::to_string(frames) +
                  " --frame-width " + std::to_string(width),
              *recording);
    const std::optional<std::vector<PdfImage>> images = pdfImages(pdf);
    ASSERT_TRUE(images) << "pdfimages (poppler-utils) cannot list " << pdf;
    ASSERT_EQ(images->size(), 6u);
    for (const PdfImage& image : *images) {
        SCOPED_TRACE(::testing::Message() << "image on page " << image.page);
        EXPECT_EQ(image.width, width);
        EXPECT_GE(image.height, 40);
        EXPECT_NEAR(image.xPpi, image.yPpi, 2);
    }
}

TEST(FramesEvidenceNames, ANonAsciiRecordingIsNamedAsItIs) {
    if (!havePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TempDir dir;
    std::filesystem::create_directory(dir.path() / std::u8string(u8"fiskí"));
    const std::string recording = fourChannels(dir.file("fiskí/dagur-ð"));
    const std::string pdf = dir.file("fiskí/rammar-ð.pdf");
    framesPdf(pdf, "--from 2 --to 3", recording);
    const ProgramRun text = run("pdftotext", "-raw " + q(pdf) + " -");
    EXPECT_NE(text.out.find("Frames as counted: dagur-\xc3\xb0.blb"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("dagur-\xc3\xb0.blb \u2013 frame 3 \u2013"), std::string::npos)
        << text.out;
}

// What the command writes to its error stream, read back.
std::string errorsOf(std::FILE* errors) {
    std::fflush(errors);
    std::rewind(errors);
    std::string text;
    for (int c; (c = std::fgetc(errors)) != EOF;) text += char(c);
    return text;
}

// A step that fails after the recording's range was accepted leaves the file as it was, ends with
// status 1, and says which file and what: a count that broke down names the recording and then
// the file not written; pages that could not be drawn name the file.
TEST(FramesEvidenceCommand, AFailedStepLeavesTheFileAndNamesItsOwnFile) {
    TempDir dir;
    const std::string output = dir.file("frames é.pdf"), recording = dir.file("Kví 7.blb");
    struct Case {
        const char* name;
        FramesEvidenceSteps steps;
        std::string errors;
    };
    const Case cases[] = {
        {"the count broke down",
         {[](const std::string&, const FramesEvidenceOptions&) -> std::optional<FramesEvidence> {
              throw std::runtime_error("out of room");
          },
          {}},
         "velkor: " + recording + ": out of room\nvelkor: " + output + " was not written\n"},
        {"the pages could not be drawn",
         {[](const std::string&, const FramesEvidenceOptions&) {
              return std::optional<FramesEvidence>(FramesEvidence{});
          },
          [](const FramesEvidence&) { return QByteArray(); }},
         "velkor: " + output + ": the pages could not be drawn\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(output, "%PDF- a good file");
        std::FILE* errors = std::tmpfile();
        ASSERT_NE(errors, nullptr);
        FramesEvidenceOptions options;
        options.from = 2;
        options.to = 3;
        EXPECT_EQ(writeFramesEvidence(output, recording, options, errors, c.steps), 1);
        EXPECT_EQ(errorsOf(errors), c.errors);
        std::fclose(errors);
        EXPECT_EQ(readBytes(output), "%PDF- a good file");
    }
}

}  // namespace
}  // namespace velkor::test
