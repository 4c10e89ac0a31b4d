// velkor-synth run from the outside: its exit status and messages for usage and file errors,
// and that it never replaces a file it did not write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "settings/profile_ini.h"
#include "settings/recorded_figures.h"
#include "synth_fixture.h"
#include "tests/support/run_program.h"

namespace velkor::synth::test {
namespace {

using velkor::test::ProgramRun;
using velkor::test::runProgram;
using velkor::test::shellQuoted;

ProgramRun runSynth(const std::string& args) {
    return runProgram(VELKOR_SYNTH_EXE, args);
}

TEST(SynthCommandLine, UsageErrorsExitWithTwo) {
    TempDir dir;
    const std::string out = " --out " + shellQuoted(dir.file("s"));
    const char* bad[] = {
        "",  // no --out
        "--lines 100 --minutes 1",
        "--lines 0",
        "--channel 10:500",
        "--channel 10:500:2:0",
        "--channel 10:x:2",
        "--channel 300:500:2 --channel 10:200:2",
        "--counter-width 600",
        "--start \"2026-02-30 10:00:00\"",
        "--decimal-separator ';'",
        "--touching 2",
        "--unknown",
    };
    for (const char* args : bad) {
        const ProgramRun r = runSynth(std::string(args) + (*args ? out : ""));
        EXPECT_EQ(r.exit, 2) << args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
        EXPECT_FALSE(std::filesystem::exists(dir.file("s.blb"))) << args;
    }
    EXPECT_EQ(runSynth("--help").exit, 0);
    EXPECT_EQ(runSynth("--version").exit, 0);
}

// A bad --channel value is named in the message, the text as given and what is wrong with it.
TEST(SynthCommandLine, ChannelErrorsNameTheBadValue) {
    TempDir dir;
    const struct {
        const char* channel;
        const char* message;
    } cases[] = {
        {"10:500:3::12", "\"10:500:3::12\": FISHCLASS must be 0..9, not 12"},
        {"10:500:3:200:-1", "\"10:500:3:200:-1\": FISHCLASS must be 0..9, not -1"},
        {"10:500:3:0:7", "\"10:500:3:0:7\": WIDTHMM must be at least 1, not 0"},
        {"10:500:3::x", "\"10:500:3::x\": expected LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"10:500:3::", "\"10:500:3::\": expected LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"10:500:3:", "\"10:500:3:\": expected LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"10:500:3:200:7:1", "\"10:500:3:200:7:1\": expected LEFT:RIGHT:CLASS"},
        {"10:500:12::3", "channel 1: size class must be 0..9, not 12"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = runSynth(std::string("--channel ") + c.channel + " --out " +
                                      shellQuoted(dir.file("s")));
        EXPECT_EQ(r.exit, 2) << c.channel;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.channel << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("s.truth.json"))) << c.channel;
    }
}

// --help names every option with the words that say what it does.
TEST(SynthCommandLine, HelpDescribesEveryOption) {
    const ProgramRun help = runSynth("--help");
    ASSERT_EQ(help.exit, 0);
    const struct {
        const char* option;
        const char* description;
    } options[] = {
        {"--out", "Output path without extension"},
        {"--seed", "Seed: the same seed and options give the same files"},
        {"--lines", "Duration in scan lines (1116 per second)"},
        {"--minutes", "Duration in minutes (default 1)"},
        {"--channel", "Channel LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"--counter-width", "Counter width in mm: 500, 1000, 1400, 400, 1200 or 2100"},
        {"--density", "Mean fish per second per channel"},
        {"--touching", "Share of arrivals that bring a second fish touching the first (0..1)"},
        {"--noise", "Noise specks (1-2 px) per second per channel"},
        {"--start", "Session start \"YYYY-MM-DD HH:MM:SS\""},
        {"--tank", "Tank name of the report"},
        {"--decimal-separator", "Decimal separator of the report: . or ,"},
        {"--compressed", "Also write the compressed recording NAME.blc"},
        {"--force", "Replace files of that name that velkor-synth did not write"},
        {"--version", "Display program version information and exit"},
    };
    for (const auto& o : options) {
        const size_t at = help.out.find(std::string("  ") + o.option + " ");
        ASSERT_NE(at, std::string::npos) << o.option << "\n" << help.out;
        // On the option's line or the line after it.
        const size_t end = help.out.find('\n', help.out.find('\n', at) + 1);
        EXPECT_NE(help.out.substr(at, end - at).find(o.description), std::string::npos)
            << o.option << "\n"
            << help.out;
    }
}

// A duration or separator out of range is named word for word, at each end of its range; the
// shortest duration still writes a session.
TEST(SynthCommandLine, OutOfRangeValuesAreNamedWordForWord) {
    TempDir dir;
    const std::string out = " --out " + shellQuoted(dir.file("s"));
    const std::string minutes = "velkor-synth: --minutes must be above 0 and at most 28800\n";
    const struct {
        const char* args;
        std::string first;
    } cases[] = {
        {"--minutes 0", minutes},
        {"--minutes -1", minutes},
        {"--minutes 28800.01", minutes},
        {"--lines 0", "velkor-synth: duration must be from 1 to 2147483646 lines, not 0\n"},
        {"--lines 2147483647",
         "velkor-synth: duration must be from 1 to 2147483646 lines, not 2147483647\n"},
        {"--decimal-separator x", "velkor-synth: decimal separator must be \".\" or \",\"\n"},
        {"--decimal-separator ..",
         "velkor-synth: --decimal-separator must be \".\" or \",\", not \"..\"\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = runSynth(std::string(c.args) + out);
        EXPECT_EQ(r.exit, 2) << c.args;
        EXPECT_EQ(r.err, c.first + "Run with --help for the options.\n") << c.args;
    }
    EXPECT_EQ(runSynth("--minutes 0.001" + out).exit, 0);
}

TEST(SynthCommandLine, WritesItsOwnFilesAgainButNoOtherFile) {
    TempDir dir;
    const std::string out = dir.file("s");
    ASSERT_EQ(runSynth("--lines 2000 --out " + shellQuoted(out)).exit, 0);
    const std::string first = readBytes(out + ".blb");
    // Its own outputs are replaced by a second run.
    ASSERT_EQ(runSynth("--lines 3000 --seed 2 --out " + shellQuoted(out)).exit, 0);
    EXPECT_NE(readBytes(out + ".blb"), first);

    // A recording of that name that it did not write stays as it is.
    const std::string foreign = dir.file("field");
    std::ofstream(foreign + ".blb") << "a recording from the field";
    const ProgramRun r = runSynth("--lines 2000 --out " + shellQuoted(foreign));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(foreign + ".blb"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(foreign + ".blb"), "a recording from the field");
    EXPECT_FALSE(std::filesystem::exists(foreign + ".mse"));
    EXPECT_EQ(runSynth("--lines 2000 --force --out " + shellQuoted(foreign)).exit, 0);
    EXPECT_NE(readBytes(foreign + ".blb"), "a recording from the field");
}

TEST(SynthCommandLine, UnwritableOutputExitsWithOneNamingTheFile) {
    TempDir dir;
    const std::string out = dir.file("no-such-folder/s");
    const ProgramRun r = runSynth("--lines 2000 --out " + shellQuoted(out));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(out), std::string::npos) << r.err;
}

}  // namespace
}  // namespace velkor::synth::test

namespace velkor::synth::test {
namespace {

// Zero as a value: class 0 named by the report or drawn, no fish at all, no noise, no touching
// pairs. Each is taken and shown, never read as "not given".
TEST(SynthCommandLine, ZeroIsAValueLikeAnyOther) {
    const struct {
        std::string options;
        int sizeGroup, fishClass;
        std::string summary;  // a text of the summary printed
    } cases[] = {
        {"--channel 10:500:0", 0, 0, "channel 1 (10:500, 0.1 g): "},
        {"--channel 10:500:3::0", 3, 0, "channel 1 (10:500, 3 g, fish of 0.1 g): "},
        {"--channel 10:500:0::3", 0, 3, "channel 1 (10:500, 0.1 g, fish of 3 g): "},
        {"--density 0 --noise 0", 2, 2, ": 0 fish, 0 touching pairs; recorded 0\n"},
        {"--touching 0 --seed 0", 2, 2, " 0 touching pairs; recorded "},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string base = dir.file("z");
        const ProgramRun r = runSynth("--minutes 0.2 " + c.options + " --out " + shellQuoted(base));
        ASSERT_EQ(r.exit, 0) << c.options << "\n" << r.err;
        EXPECT_NE(r.out.find(c.summary), std::string::npos) << c.options << "\n" << r.out;
        const std::string truth = readBytes(base + ".truth.json");
        EXPECT_NE(truth.find("\"sizeGroup\": " + std::to_string(c.sizeGroup)), std::string::npos)
            << c.options << "\n"
            << truth;
        EXPECT_NE(truth.find("\"fishClass\": " + std::to_string(c.fishClass)), std::string::npos)
            << c.options << "\n"
            << truth;
    }
}

// A run refused for its options after one that succeeded: the earlier session's files stay as
// they were, every one of them, whichever option is refused.
TEST(SynthCommandLine, ARefusedRunLeavesTheEarlierSessionAsItWas) {
    TempDir dir;
    const std::string base = dir.file("kept");
    ASSERT_EQ(runSynth("--lines 3000 --compressed --out " + shellQuoted(base)).exit, 0);
    const char* extensions[] = {".blb", ".blc", ".mse", ".truth.json"};
    std::vector<std::string> before;
    for (const char* e : extensions) before.push_back(readBytes(base + e));
    const char* refused[] = {
        "--channel 10:500:12", "--start \"2026-02-30 10:00:00\"",
        "--lines 0",           "--decimal-separator x",
        "--counter-width 600",
    };
    for (const char* options : refused) {
        const ProgramRun r =
            runSynth(std::string(options) + " --seed 9 --compressed --out " + shellQuoted(base));
        EXPECT_EQ(r.exit, 2) << options << "\n" << r.err;
        for (size_t i = 0; i < std::size(extensions); ++i)
            EXPECT_TRUE(readBytes(base + extensions[i]) == before[i])
                << options << " " << extensions[i];
    }
}

// A tank name beyond ASCII: the truth file keeps it character for character, and the report
// holds it in the counter's code page, read back as the same characters; one the code page cannot
// show becomes "?" there.
TEST(SynthCommandLine, ATankNameKeepsItsCharacters) {
    TempDir dir;
    const std::string base = dir.file("t");
    const std::string tank = "Kví 7 µ… → é";
    const ProgramRun r =
        runSynth("--lines 2000 --tank " + shellQuoted(tank) + " --out " + shellQuoted(base));
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json truth = nlohmann::json::parse(readBytes(base + ".truth.json"));
    EXPECT_EQ(truth["options"]["tank"], tank);
    const RecordedFigures recorded = readRecordedFigures(ProfileIni::load(base + ".mse"));
    EXPECT_EQ(recorded.tank, "Kví 7 µ… ? é");
}

// Every option given as 0 is kept as 0 in the truth file and the report's comment, not replaced
// by its default: seed, density, touching, noise, and a left edge at pixel 0.
TEST(SynthCommandLine, ZeroOptionsAreKeptInTheFiles) {
    TempDir dir;
    const std::string base = dir.file("z");
    const ProgramRun r = runSynth(
        "--minutes 0.2 --seed 0 --density 0 --touching 0 --noise 0 --channel 0:500:2 --out " +
        shellQuoted(base));
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json truth = nlohmann::json::parse(readBytes(base + ".truth.json"));
    for (const char* option : {"seed", "density", "touching", "noise"})
        EXPECT_EQ(truth["options"][option], 0) << option;
    EXPECT_EQ(truth["channels"][0]["left"], 0);
    EXPECT_EQ(truth["scanLeftEdge"], 0);
    EXPECT_EQ(truth["totalFish"], 0);
    EXPECT_EQ(truth["specks"], 0);
    EXPECT_NE(
        readBytes(base + ".mse").find("seed 0, 0 fish per second per channel, touching 0, noise 0"),
        std::string::npos);
    EXPECT_NE(r.out.find("  channel 1 (0:500, "), std::string::npos) << r.out;
}

// Whichever one of the session's files exists from elsewhere is the one the message names, and
// nothing is written beside it.
TEST(SynthCommandLine, TheForeignFileIsNamedWordForWord) {
    for (const std::string extension : {".blb", ".blc", ".mse", ".truth.json"}) {
        TempDir dir;
        const std::string out = dir.file("pen");
        std::ofstream(out + extension) << "from the field";
        const ProgramRun r = runSynth("--lines 2000 --compressed --out " + shellQuoted(out));
        EXPECT_EQ(r.exit, 1) << extension;
        EXPECT_EQ(r.err, "velkor-synth: " + out + extension +
                             ": exists and was not written by velkor-synth; choose another --out "
                             "or give --force to replace it\n")
            << extension;
        EXPECT_EQ(readBytes(out + extension), "from the field");
        for (const std::string other : {".blb", ".blc", ".mse", ".truth.json"}) {
            if (other != extension) {
                EXPECT_FALSE(std::filesystem::exists(out + other)) << extension << " " << other;
            }
        }
    }
}

}  // namespace
}  // namespace velkor::synth::test

namespace velkor::synth::test {
namespace {

// The summary printed after writing: each channel's fish, touching pairs and recorded count
// from that channel's own figures, and the total line from the sums. The session's figures all
// differ (channel from channel, fish from recorded, each channel from the total), so a figure
// taken from the wrong source shows.
TEST(SynthCommandLine, TheSummaryGivesEachFigureFromItsOwnSource) {
    TempDir dir;
    const std::string base = dir.file("three");
    const ProgramRun r = runSynth(
        "--seed 5 --lines 84000 --channel 10:160:1 --channel 171:330:4 --channel 341:500:6 "
        "--density 3 --touching 0.25 --noise 1 --counter-width 1400 --out " +
        shellQuoted(base));
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json truth = nlohmann::json::parse(readBytes(base + ".truth.json"));
    const nlohmann::json& channels = truth["channels"];
    ASSERT_EQ(channels.size(), 3u);

    std::string expected;
    int64_t fish = 0, recorded = 0;
    for (size_t c = 0; c < 3; ++c) {
        const nlohmann::json& ch = channels[c];
        const int64_t f = ch["fish"], t = ch["touchingPairs"], n = ch["recorded"];
        ASSERT_NE(f, n) << c;
        ASSERT_NE(t, n) << c;
        for (size_t d = c + 1; d < 3; ++d) {
            ASSERT_NE(f, channels[d]["fish"].get<int64_t>()) << c;
            ASSERT_NE(n, channels[d]["recorded"].get<int64_t>()) << c;
        }
        fish += f;
        recorded += n;
        expected += "  channel " + std::to_string(c + 1) + " (" +
                    std::to_string(ch["left"].get<int>()) + ":" +
                    std::to_string(ch["right"].get<int>()) + ", " +
                    ch["className"].get<std::string>() + "): " + std::to_string(f) + " fish, " +
                    std::to_string(t) + " touching pairs; recorded " + std::to_string(n) + "\n";
    }
    EXPECT_EQ(truth["totalFish"], fish);
    EXPECT_EQ(truth["recordedTotal"], recorded);
    ASSERT_NE(fish, recorded);
    expected += "  total: " + std::to_string(fish) + " fish, " +
                std::to_string(truth["specks"].get<int64_t>()) + " noise specks; recorded " +
                std::to_string(recorded) + " (the replay at 1116 lines)\n";
    EXPECT_NE(r.out.find(base + ".blb: 84000 lines (75.3 s of recording), "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

// Several --channel options: a bad one is named by its own text or number, whether it comes
// first or last, and when both are bad the first one's fault is the one reported; a channel out
// of order is named with the one it must follow.
TEST(SynthCommandLine, OfSeveralChannelsTheFirstBadOneIsNamed) {
    const struct {
        const char* channels;
        std::string message;
    } cases[] = {
        {"--channel 10:250:x --channel 261:500:2",
         "--channel \"10:250:x\": expected LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"--channel 10:250:2 --channel 261:500:y",
         "--channel \"261:500:y\": expected LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"--channel 10:250:x --channel 261:500:y",
         "--channel \"10:250:x\": expected LEFT:RIGHT:CLASS[:WIDTHMM[:FISHCLASS]]"},
        {"--channel 10:250:12 --channel 261:500:2", "channel 1: size class must be 0..9, not 12"},
        {"--channel 10:250:2 --channel 261:500:13", "channel 2: size class must be 0..9, not 13"},
        {"--channel 10:250:12 --channel 261:500:13", "channel 1: size class must be 0..9, not 12"},
        // The channel out of order and the one it must follow, each by its own number.
        {"--channel 10:250:2 --channel 200:500:2",
         "channel 2 must lie right of channel 1 (left edge above 250)"},
        {"--channel 10:150:2 --channel 160:300:2 --channel 290:500:2",
         "channel 3 must lie right of channel 2 (left edge above 300)"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const ProgramRun r =
            runSynth(std::string(c.channels) + " --lines 2000 --out " + shellQuoted(dir.file("s")));
        EXPECT_EQ(r.exit, 2) << c.channels;
        EXPECT_EQ(r.err, "velkor-synth: " + c.message + "\nRun with --help for the options.\n")
            << c.channels;
        EXPECT_FALSE(std::filesystem::exists(dir.file("s.truth.json"))) << c.channels;
    }
}

}  // namespace
}  // namespace velkor::synth::test
