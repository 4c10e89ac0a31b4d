// The session check's dispute pages and folder runs at their edges: hand count rows where the
// recorded count differs from the replay or is missing, the command that gives the same figures,
// wrapped lines that stand apart, notes without text, on several paragraphs or past the
// recording's end, the continued pages' title, a folder's messages word for word, a usage mistake
// that holds for only some of a folder's recordings and stands beside a failure in either order,
// more recordings left out than the last page has room for, and the command line's mistakes word
// for word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>

#include "io/counter_constants.h"
#include "io/file_names.h"
#include "settings/recorded_figures.h"
#include "settings/session_notes.h"
#include "tests/support/bytes.h"
#include "tests/support/pdf_words.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace velkor::test {
namespace {

ProgramRun run(const std::string& program, const std::string& arguments) {
    return runProgram(program, arguments, 600);
}

std::string q(const std::string& s) {
    return shellQuoted(s);
}

bool havePoppler() {
    return run("pdftotext", "-v").exit == 0 && run("pdfinfo", "-v").exit == 0;
}

std::string synthesize(const std::string& base, const std::string& arguments) {
    const ProgramRun r = run(VELKOR_SYNTH_EXE, "--out " + q(base) + " --seed 7 " + arguments);
    EXPECT_EQ(r.exit, 0) << r.err;
    return base + ".blb";
}

std::string pdfText(const std::string& pdf, int first, int last) {
    const ProgramRun r = run("pdftotext", "-layout -f " + std::to_string(first) + " -l " +
                                              std::to_string(last) + " " + q(pdf) + " -");
    EXPECT_EQ(r.exit, 0) << r.err;
    return r.out;
}

std::string pdfInfo(const std::string& pdf, const std::string& field) {
    std::string out = "\n";
    out += run("pdfinfo", q(pdf)).out;
    const size_t at = out.find("\n" + field + ":");
    if (at == std::string::npos) return {};
    const size_t from = out.find_first_not_of(' ', at + field.size() + 2);
    return out.substr(from, out.find('\n', from) - from);
}

int pageCount(const std::string& pdf) {
    const std::string pages = pdfInfo(pdf, "Pages");
    return pages.empty() ? 0 : std::stoi(pages);
}

// The text with every blank and line break left out: wrapped lines read as one.
std::string squeezed(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }),
            s.end());
    return s;
}

// The text's lines, each with its blanks left out.
std::vector<std::string> squeezedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(squeezed(line));
    return lines;
}

bool hasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = squeezedLines(text);
    return std::find(lines.begin(), lines.end(), squeezed(line)) != lines.end();
}

// The program's own messages among what it wrote to stderr.
std::vector<std::string> messagesOf(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("velkor: ", 0) == 0) lines.push_back(line);
    return lines;
}

// "(-15, -2.4 %)" as velkor-count words a count against a reference, from its own figures.
std::string against(long count, long handCount) {
    const long d = count - handCount;
    const std::string percent =
        formatDifference(differencePercent(count, static_cast<int32_t>(handCount)));
    std::string words = d > 0 ? "(+" : "(";
    words += std::to_string(d);
    if (!percent.empty()) words += ", " + percent;
    return words + ")";
}

// The report's recorded count of `channel` set to `count`, or left out when there is none.
void setRecorded(const std::string& recording, int channel, std::optional<long> count) {
    const std::string report = recording.substr(0, recording.size() - 4) + ".mse";
    std::istringstream in(readBytes(report));
    std::string out;
    const std::string ch = std::to_string(channel);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Counters" + ch + "=", 0) == 0 ||
            line.rfind("CountersT" + ch + "=", 0) == 0) {
            if (!count) continue;
            line = line.substr(0, line.find('=') + 1) + std::to_string(*count) + "\r";
        }
        out += line + "\n";
    }
    writeBytes(report, out);
}

// A copy of a good recording without the report beside it, which cannot be counted.
std::string brokenRecording(const std::string& good, const std::string& copy) {
    std::filesystem::copy_file(pathFromUtf8(good), pathFromUtf8(copy));
    return copy;
}

TEST(DisputeEdges, HandCountRowsAndTheSweepCommandWhereRecordedAndReplayDiffer) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string recording = synthesize(dir.file("þrjár"),
                                             "--minutes 0.5 --channel 10:160:2 --channel 170:330:3 "
                                             "--channel 340:500:4");
    const ProgramRun counted = run(VELKOR_COUNT_EXE, "--json --frame-width 650 " + q(recording));
    ASSERT_EQ(counted.exit, 0) << counted.err;
    const nlohmann::json replay = nlohmann::json::parse(counted.out)["summary"]["totals"];
    // The recorded counts differ from the replay's: channel 1's by 7, channel 3's not recorded.
    setRecorded(recording, 1, replay[0].get<long>() + 7);
    setRecorded(recording, 3, std::nullopt);
    SessionNotes notes;
    notes.handCounts = {{3, 0}, {1, 41}};
    writeNotesFile(notesFileBeside(recording), notes);
    const std::string pdf = dir.file("check.pdf");
    const ProgramRun r = run(VELKOR_EXE, "--check-pdf " + q(pdf) + " --frame-width 650 " +
                                             "--reference 2=17 " + q(recording));
    ASSERT_EQ(r.exit, 0) << r.err;
    // The hand counts' rows: the replay and the recorded count each against the hand count.
    const std::vector<std::string> lines = squeezedLines(pdfText(pdf, 2, pageCount(pdf)));
    const std::pair<int, std::string> rows[] = {
        {1, std::to_string(replay[0].get<long>()) + against(replay[0], 41) +
                std::to_string(replay[0].get<long>() + 7) + against(replay[0].get<long>() + 7, 41)},
        {2, std::to_string(replay[1].get<long>()) + against(replay[1], 17) +
                std::to_string(replay[1].get<long>()) + against(replay[1], 17)},
        {3, std::to_string(replay[2].get<long>()) + against(replay[2], 0) + "-"},
    };
    for (const auto& [channel, shown] : rows) {
        const std::string figures = squeezed(shown);
        const std::string name = "Counter" + std::to_string(channel);
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(name, 0) == 0 && l.size() > figures.size() &&
                   l.compare(l.size() - figures.size(), figures.size(), figures) == 0;
        });
        EXPECT_TRUE(found) << name << " ... " << figures;
    }
    const std::string text = squeezed(pdfText(pdf, 2, pageCount(pdf)));
    const std::string command = squeezed(
        "The same figures: velkor-count --class-sweep --frame-width 650 --reference 1=41 "
        "--reference 2=17 --reference 3=0 þrjár.blb");
    EXPECT_NE(text.find(command), std::string::npos) << command << "\nnot in\n" << text;
}

TEST(DisputeEdges, NotesWithoutTextOnSeveralParagraphsAndPastTheEnd) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string recording =
        synthesize(dir.file("notes"), "--minutes 0.5 --channel 10:250:2 --channel 261:500:4");
    SessionNotes notes;
    notes.notes = {{1116 * 3, 1, "   ", ""},
                   {1116 * 5, 2, "Fyrsta lína\nÖnnur lína", ""},
                   {1'000'000'001, 0, "beyond", ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    const std::string pdf = dir.file("check.pdf");
    const ProgramRun r =
        run(VELKOR_EXE, "--check-pdf " + q(pdf) + " --frame-width 1000 " + q(recording));
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string text = pdfText(pdf, 2, pageCount(pdf));
    const std::vector<std::string> lines = squeezedLines(text);
    auto after = [&](const std::string& heading) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(squeezed(heading)) != std::string::npos;
        });
        return at == lines.end() || at + 1 == lines.end() ? std::string("(none)") : *(at + 1);
    };
    // A note of blanks reads as a dash, not as nothing.
    EXPECT_EQ(after("08:00:03 frame 4"), "-") << text;
    EXPECT_TRUE(hasLine(text, "08:00:03 frame 4 Counter 1")) << text;
    EXPECT_TRUE(hasLine(text, "08:00:05 frame 6 Counter 2")) << text;
    EXPECT_EQ(after("08:00:05 frame 6"), squeezed("Fyrsta lína")) << text;
    EXPECT_EQ(after("Fyrsta lína"), squeezed("Önnur lína")) << text;
    EXPECT_TRUE(hasLine(text, "The recording has no frame 1000001.")) << text;
}

TEST(DisputeEdges, PagesAfterTheFirstOfTheDisputeSayTheyAreContinued) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string recording = synthesize(dir.file("löng"), "--minutes 0.5");
    SessionNotes notes;
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "orð" + std::to_string(i) + " ";
    notes.notes = {{1, 0, text, ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    const std::string pdf = dir.file("check.pdf");
    ASSERT_EQ(run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(recording)).exit, 0);
    ASSERT_GE(pageCount(pdf), 3);
    const std::string title = "Session check: löng.blb, hand counts, notes and signatures";
    const std::string first = squeezed(pdfText(pdf, 2, 2));
    EXPECT_EQ(first.find(squeezed(title)), 0u) << first.substr(0, 200);
    EXPECT_EQ(first.find("(continued)"), std::string::npos);
    for (int page = 3; page <= pageCount(pdf); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string later = squeezed(pdfText(pdf, page, page));
        EXPECT_EQ(later.find(squeezed(title + " (continued)")), 0u) << later.substr(0, 200);
    }
}

// A recording's name long enough to wrap the pages' title and the command under the sweep: every
// line of a wrapped text stands on its own, and no word on the dispute pages covers another.
TEST(DisputeEdges, WrappedLinesStandApartAndNoWordCoversAnother) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    std::string stem;
    for (int i = 0; i < 6; ++i) stem += "Þverárkvísl-µ…-" + std::to_string(i);
    const std::string recording =
        synthesize(dir.file(stem), "--minutes 0.3 --channel 10:250:2 --channel 261:500:4");
    SessionNotes notes;
    notes.handCounts = {{1, 12}, {2, 0}};
    notes.notes = {{1116 * 5, 2, "Tveir fiskar í einu", ""}};
    writeNotesFile(notesFileBeside(recording), notes);
    const std::string pdf = dir.file("check.pdf");
    ASSERT_EQ(run(VELKOR_EXE,
                  "--check-pdf " + q(pdf) + " --signature " + q("Jón Þórsson") + " " + q(recording))
                  .exit,
              0);
    const ProgramRun r = run("pdftotext", "-f 2 -bbox " + q(pdf) + " -");
    ASSERT_EQ(r.exit, 0) << r.err;
    using Word = PdfWord;
    const std::vector<std::vector<Word>> pages = pdfWordsByPage(r.out);
    ASSERT_FALSE(pages.empty());
    // The title wraps: its name stands on more than one line.
    std::vector<double> nameLines;
    for (const Word& w : pages[0])
        if (w.text.find("Þverárkvísl") != std::string::npos &&
            std::find(nameLines.begin(), nameLines.end(), w.y0) == nameLines.end())
            nameLines.push_back(w.y0);
    EXPECT_GE(nameLines.size(), 2u);
    for (size_t p = 0; p < pages.size(); ++p)
        for (const std::string& covering : wordsCoveringOthers(pages[p]))
            ADD_FAILURE() << "page " << p + 2 << ": " << covering;
}

// A folder's messages, word for word: each recording that could not be counted named once, in
// front of its problem, and the output file named when nothing could be written.
TEST(DisputeEdgesFolder, MessagesNameEachRecordingOnceAndTheOutputWhenNothingIsWritten) {
    TempDir source;
    const std::string good = synthesize(source.file("good"), "--minutes 0.2");
    struct Case {
        const char* name;
        std::vector<bool> counted;  // the folder's recordings in order of their names
    };
    const Case cases[] = {
        {"bad then good", {false, true}},
        {"good then bad", {true, false}},
        {"all bad", {false, false}},
        {"bad between good", {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "inn");
        std::vector<std::string> bad;
        for (size_t i = 0; i < c.counted.size(); ++i) {
            const std::string name = dir.file("inn/" + std::string(1, char('a' + i)) + "-fisk");
            if (c.counted[i]) {
                synthesize(name, "--minutes 0.2");
            } else {
                bad.push_back(brokenRecording(good, name + ".blb"));
            }
        }
        const std::string pdf = dir.file("út.pdf");
        writeBytes(pdf, "a good file");
        const ProgramRun r = run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(dir.file("inn")));
        EXPECT_EQ(r.exit, 1);
        const std::vector<std::string> lines = messagesOf(r.err);
        const bool allBad = bad.size() == c.counted.size();
        ASSERT_EQ(lines.size(), bad.size() + (allBad ? 1 : 0)) << r.err;
        for (size_t i = 0; i < bad.size(); ++i) {
            const std::string front = "velkor: " + bad[i] + ": ";
            ASSERT_EQ(lines[i].rfind(front, 0), 0u) << lines[i];
            EXPECT_EQ(lines[i].find(bad[i], front.size()), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find(".mse"), std::string::npos) << lines[i];
        }
        if (allBad) {
            EXPECT_EQ(lines.back(),
                      "velkor: " + pdf + " was not written: no recording could be counted");
            EXPECT_EQ(readBytes(pdf), "a good file");
        } else {
            // A page per recording counted and the last for those that were not.
            const size_t counted = c.counted.size() - bad.size();
            EXPECT_EQ(pageCount(pdf), int(counted) + 1);
            // One recording's check is named by it, several by none.
            EXPECT_EQ(pdfInfo(pdf, "Title"),
                      counted > 1 ? std::string("Session check")
                                  : "Session check: " + std::string(c.counted[0] ? "a" : "b") +
                                        "-fisk.blb");
        }
    }
}

// --reference for a channel that only some of the folder's recordings have: those get their pages,
// the others are named, and the run ends as a usage mistake.
TEST(DisputeEdgesFolder, AReferenceTooHighForSomeRecordingsIsAUsageMistakeForThem) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "inn");
    const std::string two =
        synthesize(dir.file("inn/a-two"), "--minutes 0.2 --channel 10:250:2 --channel 261:500:4");
    synthesize(dir.file("inn/b-three"),
               "--minutes 0.2 --channel 10:160:2 --channel 170:330:3 "
               "--channel 340:500:4");
    const std::string pdf = dir.file("check.pdf");
    const ProgramRun r =
        run(VELKOR_EXE, "--check-pdf " + q(pdf) + " --reference 3=10 " + q(dir.file("inn")));
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("velkor: " + two + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("has 2 channels"), std::string::npos) << r.err;
    ASSERT_EQ(pageCount(pdf), 3);
    EXPECT_EQ(pdfInfo(pdf, "Title"), "Session check: b-three.blb");
    EXPECT_NE(
        squeezed(pdfText(pdf, 2, 2)).find(squeezed("Session check: b-three.blb, hand counts")),
        std::string::npos);
    const std::string last = pdfText(pdf, 3, 3);
    EXPECT_NE(squeezed(last).find(squeezed(two)), std::string::npos) << last;
    // Under the name, its problem as the message gives it.
    const std::string front = "velkor: " + two + ": ";
    const size_t at = r.err.find(front);
    ASSERT_NE(at, std::string::npos) << r.err;
    const std::string problem =
        r.err.substr(at + front.size(), r.err.find('\n', at) - at - front.size());
    EXPECT_NE(squeezed(last).find(squeezed(problem)), std::string::npos) << problem << "\n" << last;
}

// More recordings left out than the last page holds: the page names as many as fit and counts the
// rest, and the messages name every one.
TEST(DisputeEdgesFolder, TheLastPageCountsTheRecordingsItHasNoRoomFor) {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "inn");
    const std::string good = synthesize(dir.file("inn/a-good"), "--minutes 0.2");
    const int badCount = 60;
    std::vector<std::string> bad;
    for (int i = 0; i < badCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "inn/b-%02d.blb", i);
        bad.push_back(brokenRecording(good, dir.file(name)));
    }
    const std::string pdf = dir.file("check.pdf");
    const ProgramRun r = run(VELKOR_EXE, "--check-pdf " + q(pdf) + " " + q(dir.file("inn")));
    EXPECT_EQ(r.exit, 1);
    for (const std::string& b : bad)
        EXPECT_NE(r.err.find("velkor: " + b + ": "), std::string::npos) << b;
    ASSERT_EQ(pageCount(pdf), 2);
    const std::string last = pdfText(pdf, 2, 2);
    const std::string listed = squeezed(last);
    int named = 0;
    for (const std::string& b : bad) named += listed.find(squeezed(b)) != std::string::npos;
    const std::string more = squeezed("more, named in the program's messages");
    int rest = -1;
    for (const std::string& line : squeezedLines(last)) {
        const size_t at = line.find(more);
        if (line.rfind("and", 0) == 0 && at != std::string::npos)
            rest = std::stoi(line.substr(3, at - 3));
    }
    ASSERT_GT(rest, 0) << last;
    EXPECT_GT(named, 0);
    EXPECT_EQ(named + rest, badCount) << last;
    // Those named are the first, in order.
    for (int i = 0; i < named; ++i)
        EXPECT_NE(listed.find(squeezed(bad[size_t(i)])), std::string::npos) << bad[size_t(i)];
}

// A hand count for a channel that a recording lacks is a usage mistake, and a recording that
// cannot be counted a failure: whichever comes first, the run ends as the usage mistake, each is
// named once in the folder's order, and with neither counted nothing is written.
TEST(DisputeEdgesFolder, AUsageMistakeStandsWhateverFailsBeforeOrAfterIt) {
    TempDir source;
    const std::string good = synthesize(source.file("good"), "--minutes 0.2");
    enum Kind { mistake, failure, counted };
    struct Case {
        const char* name;
        std::vector<Kind> kinds;  // the folder's recordings in order of their names
    };
    const Case cases[] = {
        {"mistake then failure", {mistake, failure, counted}},
        {"failure then mistake", {failure, mistake, counted}},
        {"both, nothing counted", {failure, mistake}},
        {"mistake last", {counted, failure, mistake}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "inn");
        std::vector<std::string> expected;  // the messages, in order
        int pages = 0;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const std::string name = dir.file("inn/" + std::string(1, char('a' + i)) + "-fisk");
            if (c.kinds[i] == failure) {
                const std::string bad = brokenRecording(good, name + ".blb");
                expected.push_back("velkor: " + bad + ": ");
            } else if (c.kinds[i] == mistake) {
                const std::string two = synthesize(name,
                                                   "--minutes 0.2 --channel 10:250:2 "
                                                   "--channel 261:500:4");
                expected.push_back("velkor: " + two + ": --reference 3=0: " + two +
                                   " has 2 channels");
            } else {
                synthesize(name,
                           "--minutes 0.2 --channel 10:160:2 --channel 170:330:3 "
                           "--channel 340:500:4");
                ++pages;
            }
        }
        const std::string pdf = dir.file("út.pdf");
        writeBytes(pdf, "a good file");
        const ProgramRun r =
            run(VELKOR_EXE, "--check-pdf " + q(pdf) + " --reference 3=0 " + q(dir.file("inn")));
        EXPECT_EQ(r.exit, 2) << r.err;
        if (pages == 0)
            expected.push_back("velkor: " + pdf +
                               " was not written: no recording could be counted");
        const std::vector<std::string> lines = messagesOf(r.err);
        ASSERT_EQ(lines.size(), expected.size()) << r.err;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (expected[i].back() == ' ') {
                EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
                EXPECT_NE(lines[i].find(".mse"), std::string::npos) << lines[i];
            } else {
                EXPECT_EQ(lines[i], expected[i]);
            }
        }
        if (pages == 0) {
            EXPECT_EQ(readBytes(pdf), "a good file");
        } else if (havePoppler()) {
            // The page of the recording counted, its dispute page, and the page naming the others.
            EXPECT_EQ(pageCount(pdf), pages + 2);
        }
    }
}

// A file that cannot be written after a usage mistake was found: both are told, and the run still
// ends as the usage mistake.
TEST(DisputeEdgesFolder, AUsageMistakeStandsWhenTheFileCannotBeWrittenAfterIt) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "inn");
    const std::string two =
        synthesize(dir.file("inn/a-two"), "--minutes 0.2 --channel 10:250:2 --channel 261:500:4");
    synthesize(dir.file("inn/b-three"),
               "--minutes 0.2 --channel 10:160:2 --channel 170:330:3 --channel 340:500:4");
    const std::string pdf = dir.file("no folder/út.pdf");
    const ProgramRun r =
        run(VELKOR_EXE, "--check-pdf " + q(pdf) + " --reference 3=0 " + q(dir.file("inn")));
    EXPECT_EQ(r.exit, 2) << r.err;
    const std::vector<std::string> lines = messagesOf(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], "velkor: " + two + ": --reference 3=0: " + two + " has 2 channels");
    EXPECT_EQ(lines[1].rfind("velkor: " + pdf + ": ", 0), 0u) << lines[1];
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(pdf)));
}

// The program's command-line mistakes word for word, with a recording and an output whose names
// differ: a value of 0 is a value (given twice, out of range, for a channel the recording lacks).
TEST(DisputeEdgesCommand, MistakesAreToldWordForWord) {
    TempDir dir;
    const std::string recording =
        synthesize(dir.file("tvær"), "--minutes 0.2 --channel 10:250:2 --channel 261:500:4");
    const std::string pdf = dir.file("út.pdf");
    const std::string in = q(recording), out = q(pdf);
    struct Case {
        std::string arguments;
        int exit;
        std::vector<std::string> messages;
    };
    const std::string widths = "velkor: --frame-width takes 1.." + std::to_string(maxFrameWidth);
    const Case cases[] = {
        {"--check-pdf " + out + " --frame-width 0 " + in, 2, {widths}},
        {"--frames-pdf " + out + " --from 1 --to 2 --frame-width 0 " + in, 2, {widths}},
        {"--check-pdf " + out + " --frame-width " + std::to_string(maxFrameWidth + 1) + " " + in,
         2,
         {widths}},
        {"--check-pdf " + out + " --reference 1=0 --reference 1=5 " + in,
         2,
         {"velkor: --reference 1=5: channel 1 is given twice"}},
        {"--check-pdf " + out + " --reference 2=0 --reference 2=0 " + in,
         2,
         {"velkor: --reference 2=0: channel 2 is given twice"}},
        {"--reference 1=0 " + in, 2, {"velkor: --reference and --signature need --check-pdf"}},
        {"--signature Anna " + in, 2, {"velkor: --reference and --signature need --check-pdf"}},
        {"--check-pdf " + out, 2, {"velkor: --check-pdf needs a recording or a folder"}},
        // A file asked for by an empty name: not the window, nor another option's mistake.
        {"--check-pdf '' " + in, 2, {"velkor: --check-pdf needs the name of the file to write"}},
        {"--frames-pdf '' --from 1 --to 2 " + in,
         2,
         {"velkor: --frames-pdf needs the name of the file to write"}},
        {"--screenshot '' " + in, 2, {"velkor: --screenshot needs the name of the file to write"}},
        {"--check-pdf " + out + " --signature ' ' " + in,
         2,
         {"velkor: --signature \" \": expected a name"}},
        {"--check-pdf " + out + " --reference 3=0 " + in,
         2,
         {"velkor: " + recording + ": --reference 3=0: " + recording + " has 2 channels",
          "velkor: " + pdf + " was not written: no recording could be counted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun r = run(VELKOR_EXE, c.arguments);
        EXPECT_EQ(r.exit, c.exit) << r.err;
        EXPECT_EQ(messagesOf(r.err), c.messages) << r.err;
        EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(pdf)));
    }
}

}  // namespace
}  // namespace velkor::test
