// The session check of a disputed count as a reader gets it: `velkor --check-pdf` with a notes file
// beside the recording, --reference and --signature, its text read back with pdftotext and every
// figure compared with velkor-count --class-sweep --reference --json at the same frame width; the
// first page rendered the same as without notes; a folder with recordings that cannot be counted;
// and the command line's mistakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "core/fish_classes.h"
#include "io/file_names.h"
#include "settings/recorded_figures.h"
#include "settings/session_notes.h"
#include "tests/support/bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "ui/check/session_check_content.h"
#include "ui/check/signature_names_dialog.h"

namespace velkor::test {
namespace {

using nlohmann::json;

// Checks the session-check PDF that `velkor --check-pdf` writes for a disputed count, from the
// outside, as a reader gets it. Each test builds a recording with the synthesizer, may write a
// notes file beside it, runs velkor, and reads the PDF back with poppler's pdftotext, pdfinfo or
// pdftoppm. Read-back text is compared line by line, with blanks collapsed or squeezed out,
// against rows rebuilt from velkor-count's JSON at the same frame width. Further tests cover the
// rendered first page, long notes and names, folders holding uncountable recordings, command-line
// mistakes, the frames that gatherSessionCheck gives notes, and the signature dialog's name
// parsing.
ProgramRun run(const std::string& program, const std::string& arguments) {
    return runProgram(program, arguments, 600);
}

// Every path and signature pasted into a command string goes through this, including the folder
// "sýni ø", whose name holds a space.
std::string q(const std::string& s) {
    return shellQuoted(s);
}

// Poppler counts as present only if all three tools exit 0 on -v; the tests that read a PDF skip
// otherwise.
bool havePoppler() {
    return run("pdftotext", "-v").exit == 0 && run("pdfinfo", "-v").exit == 0 &&
           run("pdftoppm", "-v").exit == 0;
}

// The fixed seed 7 makes every run build the same recording. A non-zero exit is recorded as a
// failure, but the path, base plus ".blb", is still returned.
std::string synthesize(const std::string& base, const std::string& arguments) {
    const ProgramRun r = run(VELKOR_SYNTH_EXE, "--out " + q(base) + " --seed 7 " + arguments);
    EXPECT_EQ(r.exit, 0) << r.err;
    return base + ".blb";
}

// Every run of blanks one space, line by line, so that a row reads the same however the layout
// spaced its columns.
std::string collapsed(const std::string& text) {
    // Example: "  A   12   (+3) " becomes "A 12 (+3)". Every line, the last and blank ones
    // included, ends in "\n", which hasLine needs to match a final line.
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string joined;
        for (std::string w; words >> w;) joined += (joined.empty() ? "" : " ") + w;
        out += joined + "\n";
    }
    return out;
}

// `line` is a whole line of `text`, spaces left out of both: the text reader may read a narrow
// space ("1 g") as none.
bool hasLine(const std::string& text, const std::string& line) {
    // Only ' ' is removed, not tabs or other blanks.
    auto squeezed = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    // Wrapping both sides in newlines makes only whole lines match. Example: text "ab\ncd 1\n" and
    // line "cd1" give "\nab\ncd1\n", which contains "\ncd1\n". Part of a line never matches.
    return ("\n" + squeezed(text)).find("\n" + squeezed(line) + "\n") != std::string::npos;
}

// With first at 0 the -f/-l flags are left out and every page is read. -layout keeps a row's
// columns on one line, and "-" sends the text to stdout.
std::string pdfText(const std::string& pdf, int first = 0, int last = 0) {
    const std::string pages =
        first > 0 ? "-f " + std::to_string(first) + " -l " + std::to_string(last) + " " : "";
    const ProgramRun r = run("pdftotext", "-layout " + pages + q(pdf) + " -");
    EXPECT_EQ(r.exit, 0) << r.err;
    return r.out;
}

int pageCount(const std::string& pdf) {
    const ProgramRun r = run("pdfinfo", q(pdf));
    // std::stoi skips the blanks after "Pages:". The result is 0 when the field is absent, for
    // example when pdfinfo failed.
    const size_t at = r.out.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(r.out.substr(at + 6));
}

// "(-15, -2.4 %)" as velkor-count words a count against a reference, from its own figures.
std::string against(long count, long handCount) {
    // Example: count 600 against 615 gives d = -15 and, with the percent from formatDifference,
    // "(-15, ...)". Only a positive difference gets "+". When the percent text is empty, only the
    // difference is shown, as "(+5)".
    const long d = count - handCount;
    const std::string percent =
        formatDifference(differencePercent(count, static_cast<int32_t>(handCount)));
    return "(" + std::string(d > 0 ? "+" : "") + std::to_string(d) +
           (percent.empty() ? "" : ", " + percent) + ")";
}

std::string className(int k) {
    return std::string(fishClassName(k));
}

// One parametrized dispute. fileHandCounts goes into the notes file, and given is passed as
// --reference; for a channel in both, the given count is the one the page must show.
struct DisputeCase {
    const char* name;
    const char* synth;
    int frameWidth;
    std::map<int, int64_t> fileHandCounts;  // in the notes file
    std::map<int, int64_t> given;           // --reference, winning over the file's
    std::vector<FrameNote> notes;           // in the notes file
    std::vector<std::string> signatures;    // --signature
};

// Lines at whole seconds after the start (08:00:00): line 1116 * s is s seconds in.
const DisputeCase disputeCases[] = {
    {"TwoChannelsHandCountZero",
     "--minutes 1.5 --channel 10:250:2 --channel 261:500:4 --density 4 --touching 0.3",
     700,
     {{1, 0}, {2, 90}},
     {},
     {{1116 * 65, 0, "Fiskur á bandinu – þétt", ""},
      {1116 * 30, 2, "Zwei Fische übereinander, größer als gedacht", ""}},
     {"Jón Þórsson"}},
    {"FourChannelsGivenWins",
     "--minutes 1.5 --channel 10:120:2 --channel 130:250:3 --channel 261:380:4 "
     "--channel 390:500:5 --density 4 --touching 0.4",
     1116,
     {{1, 50}, {3, 999}},
     {{1, 120}, {4, 0}},
     {{1116 * 10, 4, "ok", ""}},
     {"A. Smith", "Guðrún Ólafsdóttir"}},
};

// Makes gtest name a failing case by its name alone instead of printing the struct's bytes.
void PrintTo(const DisputeCase& c, std::ostream* os) {
    *os << c.name;
}

class DisputeCheckPdf : public testing::TestWithParam<DisputeCase> {};

TEST_P(DisputeCheckPdf, EveryFigureIsVelkorCountsSweepAgainstTheHandCounts) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    const DisputeCase& c = GetParam();
    TempDir dir;
    // u8path keeps the UTF-8 folder name from being read in a local code page.
    std::filesystem::create_directory(std::filesystem::u8path(dir.file("sýni ø")));
    const std::string recording = synthesize(dir.file("sýni ø/prófun"), c.synth);
    SessionNotes notes;
    notes.handCounts = {c.fileHandCounts.begin(), c.fileHandCounts.end()};
    notes.notes = c.notes;
    writeNotesFile(notesFileBeside(recording), notes);

    // options carries only the given counts. handCounts merges them over the file's. Example,
    // FourChannelsGivenWins: file {1:50, 3:999} and given {1:120, 4:0} give {1:120, 3:999, 4:0}.
    std::string options = "--frame-width " + std::to_string(c.frameWidth);
    std::map<int, int64_t> handCounts = c.fileHandCounts;
    std::string references;
    for (const auto& [channel, count] : c.given) {
        options += " --reference " + std::to_string(channel) + "=" + std::to_string(count);
        handCounts[channel] = count;
    }
    // velkor-count gets every merged count as --reference, so its sweep measures against the same
    // hand counts the PDF is expected to show.
    for (const auto& [channel, count] : handCounts)
        references += " --reference " + std::to_string(channel) + "=" + std::to_string(count);
    for (const std::string& name : c.signatures) options += " --signature " + q(name);
    const std::string pdf = dir.file("check.pdf");
    const ProgramRun made =
        run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + options + " " + q(recording));
    ASSERT_EQ(made.exit, 0) << made.err;
    // The dispute's rows are read from page 2 to the last. Another test shows that page 1 is drawn
    // as it is without notes.
    ASSERT_GE(pageCount(pdf), 2);
    const std::string text = collapsed(pdfText(pdf, 2, pageCount(pdf)));

    // Run at the same frame width as the PDF, so the per-class totals are comparable.
    const ProgramRun swept =
        run(VELKOR_COUNT_EXE, "--class-sweep --json --frame-width " + std::to_string(c.frameWidth) +
                                  references + " " + q(recording));
    ASSERT_EQ(swept.exit, 0) << swept.err;
    const json sweep = json::parse(swept.out)["sweep"];
    // The plain count supplies each channel's replay total and its recorded total.
    const ProgramRun counted =
        run(VELKOR_COUNT_EXE,
            "--json --frame-width " + std::to_string(c.frameWidth) + " " + q(recording));
    ASSERT_EQ(counted.exit, 0) << counted.err;
    const json summary = json::parse(counted.out)["summary"];

    for (const auto& [channel, handCount] : handCounts) {
        SCOPED_TRACE("channel " + std::to_string(channel));
        // Channels are numbered from 1, the JSON arrays from 0.
        const json& ch = sweep["channels"][channel - 1];
        const std::string name = ch["name"];
        const int reportClass = ch["reportClass"];
        const long replay = summary["totals"][channel - 1];
        // Null when the recording holds no recorded total for the channel; the row then ends in
        // "-".
        const json& recorded = summary["recorded"]["totals"][channel - 1];
        // The hand count's row: the page's count and the recorded figure against it.
        const std::string row = name + " " + className(reportClass) + " " +
                                std::to_string(handCount) + " " + std::to_string(replay) + " " +
                                against(replay, handCount) + " " +
                                (recorded.is_null() ? std::string("-")
                                                    : std::to_string(recorded.get<long>()) + " " +
                                                          against(recorded.get<long>(), handCount));
        EXPECT_TRUE(hasLine(text, row)) << row << "\nnot a line of\n" << text;
        // The nearest class in velkor-count's words.
        const json& ref = ch["reference"];
        // Guards that velkor-count took the merged hand count, so a mismatch below lies in the PDF
        // and not in the reference.
        ASSERT_EQ(ref["count"].get<long>(), handCount);
        const int nearest = ref["nearest"];
        const std::string line = name + ": reference " + std::to_string(handCount) + ", nearest " +
                                 className(nearest) + " with " +
                                 std::to_string(ref["total"].get<long>()) + " " +
                                 against(ref["total"].get<long>(), handCount);
        EXPECT_TRUE(hasLine(text, line)) << line << "\nnot a line of\n" << text;
    }
    // The sweep's rows: per class each channel's count, its marks and its difference.
    for (int k = 0; k < fishClassCount; ++k) {
        std::string row = className(k);
        for (const auto& [channel, handCount] : handCounts) {
            const json& ch = sweep["channels"][channel - 1];
            const long total = ch["classes"][k]["total"];
            // "*" marks the channel's report class and "<" its nearest class. One class can carry
            // both, as "*<".
            std::string marks = k == ch["reportClass"].get<int>() ? "*" : "";
            if (k == ch["reference"]["nearest"].get<int>()) marks += "<";
            row += " " + std::to_string(total) + (marks.empty() ? "" : " " + marks) + " " +
                   against(total, handCount);
        }
        EXPECT_TRUE(hasLine(text, row)) << row << "\nnot a line of\n" << text;
    }
    // The notes: time, frame at the page's width, channel, text.
    for (const FrameNote& n : c.notes) {
        const long seconds = long(n.line / 1116);
        char time[40];
        std::snprintf(time, sizeof time, "08:%02ld:%02ld", seconds / 60 % 60, seconds % 60);
        // Channel 0 is a note on the whole frame, not on a channel.
        const std::string channel =
            n.channel == 0 ? std::string("whole frame")
                           : sweep["channels"][n.channel - 1]["name"].get<std::string>();
        const std::string heading = std::string(time) + " frame " +
                                    std::to_string((n.line - 1) / c.frameWidth + 1) + " " + channel;
        EXPECT_TRUE(hasLine(text, heading)) << heading << "\nnot a line of\n" << text;
        EXPECT_TRUE(hasLine(text, n.text)) << n.text << "\nnot a line of\n" << text;
    }
    // Each signature's line reads its name followed by the "Date" and "Place" columns.
    for (const std::string& name : c.signatures)
        EXPECT_TRUE(hasLine(text, name + " Date Place")) << name << "\n" << text;
}

// The generator names each instance after its case, for example
// Sessions/DisputeCheckPdf.EveryFigure...HandCounts/TwoChannelsHandCountZero.
INSTANTIATE_TEST_SUITE_P(Sessions, DisputeCheckPdf, testing::ValuesIn(disputeCases),
                         [](const testing::TestParamInfo<DisputeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DisputeCheckPages, TheFirstPageIsDrawnAsWithoutNotes) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string recording =
        synthesize(dir.file("plain"), "--minutes 1 --channel 10:250:2 --channel 261:500:4");
    const std::string without = dir.file("without.pdf"), with = dir.file("with.pdf");
    // Without notes or signatures the check is a single page.
    ASSERT_EQ(run(VELKOR_EXE, "--check-pdf " + q(without) + " " + q(recording)).exit, 0);
    EXPECT_EQ(pageCount(without), 1);
    SessionNotes notes;
    notes.handCounts = {{2, 40}};
    notes.notes = {{5000, 1, "a note", ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    // Hand counts, a note and a signature add exactly one page after the first.
    ASSERT_EQ(run(VELKOR_EXE, "--check-pdf " + q(with) + " --signature X " + q(recording)).exit, 0);
    EXPECT_EQ(pageCount(with), 2);
    // Page 1 of each file is drawn at 80 dpi into one PNG named as the PDF minus ".pdf". With
    // -singlefile pdftoppm adds no page number, so the files are without.png and with.png.
    for (const std::string& pdf : {without, with})
        ASSERT_EQ(run("pdftoppm", "-png -r 80 -f 1 -l 1 -singlefile " + q(pdf) + " " +
                                      q(pdf.substr(0, pdf.size() - 4)))
                      .exit,
                  0);
    // Byte-equal images mean the notes changed nothing on the first page.
    EXPECT_EQ(readBytes(dir.file("without.png")), readBytes(dir.file("with.png")));
}

TEST(DisputeCheckPages, ALongNoteGoesOnOverPagesAndLosesNoWord) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string recording = synthesize(dir.file("long"), "--minutes 0.5");
    SessionNotes notes;
    std::string text;
    // 3000 numbered words make about 24 KB of note text, far more than one page holds.
    for (int i = 0; i < 3000; ++i) text += "orð" + std::to_string(i) + " ";
    notes.notes = {{1, 0, text, ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    const std::string pdf = dir.file("check.pdf");
    ASSERT_EQ(run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(recording)).exit, 0);
    // The first page plus at least two for the note.
    EXPECT_GE(pageCount(pdf), 3);
    std::istringstream words(pdfText(pdf, 2, pageCount(pdf)));
    int next = 0;
    // next advances only on the word it expects, so a lost or reordered word leaves it short of
    // 3000; page headings and other text are skipped.
    for (std::string w; words >> w;)
        if (w == "orð" + std::to_string(next)) ++next;
    EXPECT_EQ(next, 3000);
}

TEST(DisputeCheckPages, LongNamesAndWordsWrapInsideTheMargins) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string recording = synthesize(dir.file("wide"), "--minutes 0.5");
    std::string longWord, longName;
    // longWord holds no space, so it can only be broken inside the word. longName has 30 words,
    // more than one line.
    for (int i = 0; i < 40; ++i) longWord += "Þverá" + std::to_string(i);
    for (int i = 0; i < 30; ++i) longName += "Guðmundsdóttir" + std::to_string(i) + " ";
    SessionNotes notes;
    notes.handCounts = {{1, 12}};
    notes.notes = {{1, 1, longWord, ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    const std::string pdf = dir.file("check.pdf");
    ASSERT_EQ(run(VELKOR_EXE,
                  "--check-pdf " + q(pdf) + " --signature " + q(longName) + " " + q(recording))
                  .exit,
              0);
    // -bbox gives each word of page 2 onward with its box; the regex takes xMin, xMax and the
    // word.
    const ProgramRun r = run("pdftotext", "-f 2 -bbox " + q(pdf) + " -");
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::string all;
    int words = 0;
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), word);
         it != std::sregex_iterator(); ++it, ++words) {
        // Every word must lie at least 30 from the left edge and end at or before 595.28 - 30.
        EXPECT_GE(std::stod((*it)[1]), 30.0) << (*it)[3];
        EXPECT_LE(std::stod((*it)[2]), 595.28 - 30) << (*it)[3];
        // Words are joined without spaces, so a word broken across lines reads whole again in all.
        all += (*it)[3];
    }
    EXPECT_GT(words, 0);
    // Every letter is there, in order: broken between lines, never cut.
    std::string name = longName;
    // Spaces are dropped from the name too, to match the way all was joined.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    EXPECT_NE(all.find(longWord), std::string::npos);
    EXPECT_NE(all.find(name), std::string::npos);
}

// A recording that cannot be counted: a copy of a good one without the report beside it.
std::string brokenRecording(const TempDir& dir, const std::string& good, const std::string& name) {
    // Only the .blb is copied, so the copy has no report beside it.
    std::filesystem::copy_file(std::filesystem::u8path(good),
                               std::filesystem::u8path(dir.file(name + ".blb")));
    return dir.file(name + ".blb");
}

TEST(DisputeCheckFolder, PagesOfTheGoodRecordingsAndALastPageNamingTheOthers) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sessions");
    // The names sort a, b, c, putting the broken recording between the two good ones.
    const std::string a = synthesize(dir.file("sessions/a-morning"), "--minutes 0.5");
    synthesize(dir.file("sessions/c-evening"), "--minutes 0.5");
    const std::string bad = brokenRecording(dir, a, "sessions/b-noon");
    const std::string pdf = dir.file("all.pdf");
    // The older content must be replaced, since two recordings can be counted.
    writeBytes(pdf, "an older check");
    const ProgramRun r = run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(dir.file("sessions")));
    // Exit 1 even though a PDF is written, because one recording failed.
    EXPECT_EQ(r.exit, 1);
    // One line, naming the file and the problem.
    const std::string line = "velkor: " + bad + ": ";
    const size_t at = r.err.find(line);
    ASSERT_NE(at, std::string::npos) << r.err;
    // The problem is the rest of that line, up to the newline.
    const std::string problem =
        r.err.substr(at + line.size(), r.err.find('\n', at) - at - line.size());
    EXPECT_FALSE(problem.empty());
    // One page for each good recording, and a last page naming the recordings that could not be
    // counted.
    EXPECT_EQ(pageCount(pdf), 3);
    const std::string last = collapsed(pdfText(pdf, 3, 3));
    EXPECT_NE(last.find("b-noon.blb"), std::string::npos) << last;
    EXPECT_EQ(last.find("a-morning.blb"), std::string::npos) << last;
    // Page 2 is c-evening's, so the good recordings keep their sorted order and page 1 is
    // a-morning's.
    EXPECT_NE(collapsed(pdfText(pdf, 2, 2)).find("Session check: c-evening.blb"),
              std::string::npos);
}

// Needs no poppler: no PDF is read, only the old file's bytes.
TEST(DisputeCheckFolder, NoneCountedWritesNothingAndNamesThemAll) {
    TempDir dir;
    TempDir other;
    // The good recording sits in another temporary folder, so "bad" holds only uncountable copies.
    const std::string good = synthesize(other.file("good"), "--minutes 0.2");
    std::filesystem::create_directory(dir.path() / "bad");
    const std::string one = brokenRecording(dir, good, "bad/one");
    const std::string two = brokenRecording(dir, good, "bad/two");
    const std::string pdf = dir.file("check.pdf");
    writeBytes(pdf, "a good file");
    const ProgramRun r = run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(dir.file("bad")));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("velkor: " + one + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("velkor: " + two + ": "), std::string::npos) << r.err;
    // With nothing counted, the existing file keeps its bytes.
    EXPECT_TRUE(readBytes(pdf) == "a good file");
}

// One wrong command line: the arguments go before the recording; exit and said are the expected
// status and a piece of stderr.
struct CommandMistake {
    const char* name;
    std::string arguments;  // before the recording
    int exit;
    std::string said;  // in the message
};

TEST(DisputeCheckCommand, MistakesNameTheOptionAndTheValueAndLeaveAGoodFileAlone) {
    TempDir dir;
    const std::string recording =
        synthesize(dir.file("two"), "--minutes 0.2 --channel 10:250:2 --channel 261:500:4");
    const CommandMistake mistakes[] = {
        {"channel 5", "--reference 5=3", 2, "--reference 5=3: expected CH=N"},
        {"no count", "--reference 1=", 2, "--reference 1=: expected CH=N"},
        {"a fraction", "--reference 1=2.5", 2, "--reference 1=2.5"},
        {"twice", "--reference 1=3 --reference 1=4", 2, "channel 1 is given twice"},
        {"beyond int", "--reference 1=2147483648", 2, "--reference 1=2147483648"},
        {"a channel it lacks", "--reference 3=10", 2,
         "--reference 3=10: " + recording + " has 2 channels"},
        {"an empty name", "--signature ' '", 2, "--signature"},
        {"frames asked too", "--frames-pdf " + q(dir.file("frames.pdf")) + " --from 1 --to 2", 2,
         "--screenshot, --check-pdf and --frames-pdf each write a file of their own: give one"},
        {"a screenshot asked too", "--screenshot " + q(dir.file("shot.png")), 2,
         "--screenshot, --check-pdf and --frames-pdf each write a file of their own: give one"},
    };
    // The PDF is rewritten on each pass, so every mistake is checked against the same good file.
    for (const CommandMistake& m : mistakes) {
        SCOPED_TRACE(m.name);
        const std::string pdf = dir.file("check.pdf");
        writeBytes(pdf, "a good file");
        const ProgramRun r =
            run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + m.arguments + " " + q(recording));
        EXPECT_EQ(r.exit, m.exit);
        EXPECT_NE(r.err.find(m.said), std::string::npos) << r.err;
        EXPECT_TRUE(readBytes(pdf) == "a good file");
        // The other outputs a mistake names must not be created either.
        EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(dir.file("frames.pdf"))));
        EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(dir.file("shot.png"))));
    }
    // A notes file that is not notes is named, and nothing is written.
    writeBytes(notesFileBeside(recording), "{not json");
    const std::string pdf = dir.file("check.pdf");
    const ProgramRun r = run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(recording));
    // A notes file that cannot be read exits 1, not 2, and its path appears in the message.
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(notesFileBeside(recording)), std::string::npos) << r.err;
    EXPECT_TRUE(readBytes(pdf) == "a good file");
}

// Calls gatherSessionCheck directly, in process, and compares its noted frames with velkor-count's
// own reading.
TEST(DisputeCheckNotes, TheFrameOfANoteIsKeptAsTheCountReadIt) {
    TempDir dir;
    const std::string recording = synthesize(dir.file("noted"),
                                             "--minutes 1 --channel 10:250:2 --channel 261:500:4 "
                                             "--density 5 --touching 0.4");
    const int width = 700;
    SessionCheckOptions options;
    options.frameWidth = width;
    SessionNotes notes;
    // The first frame, a line inside frame 11, the last line of frame 40, and no frame at all.
    notes.notes = {{1, 0, "first", ""},
                   {width * 10 + 5, 1, "inside", ""},
                   {width * 40, 2, "last line", ""},
                   {1'000'000'000, 0, "beyond", ""}};
    options.dispute.notes = notes;
    const std::optional<SessionCheckContent> content = gatherSessionCheck(recording, options);
    ASSERT_TRUE(content);

    // The objects that ended per frame, as velkor-count --explain reads them.
    const ProgramRun explained = run(
        VELKOR_COUNT_EXE, "--explain --frame-width " + std::to_string(width) + " " + q(recording));
    ASSERT_EQ(explained.exit, 0) << explained.err;
    std::map<int64_t, size_t> ended;
    std::istringstream lines(explained.out);
    for (std::string line; std::getline(lines, line);) {
        const json record = json::parse(line);
        if (record.contains("ended")) ++ended[record["ended"]["frame"].get<int64_t>()];
    }
    const int64_t frames[] = {1, 11, 40};
    ASSERT_EQ(content->dispute.notes.size(), 4u);
    // Only the first three notes fall inside the recording.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(notes.notes[i].text);
        EXPECT_EQ(content->dispute.notes[i].frame, frames[i]);
        const auto kept = content->notedFrames.find(frames[i]);
        ASSERT_NE(kept, content->notedFrames.end());
        EXPECT_EQ(kept->second.frame, frames[i]);
        EXPECT_EQ(kept->second.firstLine, (frames[i] - 1) * width + 1);
        EXPECT_EQ(kept->second.columns, width);
        EXPECT_EQ(kept->second.endings.size(), ended[frames[i]]);
    }
    // At least one of the two frames has endings, so the comparison above is not only of empty
    // lists.
    EXPECT_GT(ended[11] + ended[40], 0u);
    // The note past the end still gets its frame by the same rule, 1428572, but no kept frame.
    EXPECT_EQ(content->dispute.notes[3].frame, (1'000'000'000 - 1) / width + 1);
    EXPECT_EQ(content->notedFrames.count(content->dispute.notes[3].frame), 0u);
}

// namesOf trims each line, leaves out lines that are empty or all blanks, and accepts "\r\n" line
// ends.
TEST(SignatureNames, OnePerLineBlanksAndEmptyLinesLeftOut) {
    const std::pair<const char*, QStringList> cases[] = {
        {"", {}},
        {"  \n\n", {}},
        {"Jón Þórsson", {"Jón Þórsson"}},
        {" A. Smith \n\n  B. Jones\r\n", {"A. Smith", "B. Jones"}},
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(SignatureNamesDialog::namesOf(QString::fromUtf8(text)), names) << text;
}

}  // namespace
}  // namespace velkor::test
