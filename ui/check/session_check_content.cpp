// Gathering the session check's figures from one whole count.
#include "ui/check/session_check_content.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "io/errors.h"
#include "replay/background_count.h"
#include "replay/go_to.h"
#include "replay/replay_engine.h"
#include "replay/whole_count.h"
#include "settings/recorded_figures.h"

namespace velkor {

namespace {

// The replay's curve is made as the window's background count makes it: ten-second bins.
constexpr int32_t curveBinLines = 10 * linesPerSecond;

// Sums every channel 1..maxChannels and every verdict index from 1 on, leaving index 0 out;
// onFrameRead compares this sum between frames to choose the strip.
int64_t rejectedIn(const FrameEndings& endings) {
    int64_t rejected = 0;
    for (int c = 1; c <= maxChannels; ++c)
        for (int v = 1; v < endingVerdictCount; ++v) rejected += endings.tally()[c][v];
    return rejected;
}

// Cuts at the last slash or backslash, so "runs\day4.blb" and "runs/day4.blb" both give
// "day4.blb"; a path without either is returned whole.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Columns 0 to 6 take the verdict's own text; column 7 and any index outside 0..7 give "pieces".
const char* verdictColumnName(int column) {
    if (column >= 0 && column < verdictColumns - 1)
        return verdictText(static_cast<EndingVerdict>(column));
    return "pieces";
}

// A channel outside 1..maxChannels gives a row of zeros. Verdict indexes 0..6 land in their own
// column, and every index from 7 up is added into column 7.
std::array<int64_t, verdictColumns> verdictRow(const VerdictTally& tally, int32_t channel) {
    std::array<int64_t, verdictColumns> row{};
    if (channel < 1 || channel > maxChannels) return row;
    for (int v = 0; v < endingVerdictCount; ++v)
        row[std::min(v, verdictColumns - 1)] += tally[channel][v];
    return row;
}

bool SessionCheckContent::classesOverridden() const {
    for (int32_t c = 1; c <= channelCount; ++c)
        if (channels[c].usedClass != channels[c].reportClass) return true;
    return false;
}

std::vector<MinuteDifference> mostDifferentMinutes(const ThroughputTally& tally, int32_t channel,
                                                   int64_t lines, double sessionStart,
                                                   const ThroughputCurve& recordedCurve,
                                                   int count) {
    struct Ranked {
        MinuteDifference minute;
        double gap;
    };
    std::vector<Ranked> ranked;
    // Only the fraction of the day number is kept, to match the recorded curve's time of day: a
    // start of 45000.75 gives 0.75, which is 18:00.
    const double startOfDay = sessionStart - std::trunc(sessionStart);
    for (int64_t m = 0; m < binCount(lines, tally.linesPerBin()); ++m) {
        // With B lines per bin, minute m covers lines m*B+1 to (m+1)*B, and the last bin is cut at
        // `lines`.
        const int64_t firstLine = m * tally.linesPerBin() + 1;
        const int64_t endLine = std::min(lines, (m + 1) * tally.linesPerBin());
        // The recorded mean over the minute, as velkor-count --per-minute takes it.
        const std::optional<double> recorded =
            curveMean(recordedCurve, startOfDay + (firstLine - 1) / linesPerDay,
                      startOfDay + endLine / linesPerDay);
        // A minute without a recorded mean is never ranked.
        if (!recorded) continue;
        MinuteDifference d;
        d.minute = m;
        // The sum is done in long double so that a few seconds' fraction is not lost next to the
        // whole day number.
        d.start =
            static_cast<double>(static_cast<long double>(sessionStart) +
                                firstLine / static_cast<long double>(linesPerSecond) / 3600 / 24);
        d.replay = tally.at(m, channel);
        d.recorded = *recorded;
        // A short last minute is weighed by its rate, not by its count.
        const double share = static_cast<double>(endLine - firstLine + 1) / tally.linesPerBin();
        d.share = share;
        // Rates are compared: a last bin of half a minute with 20 objects counts as 40 a minute
        // against the recorded mean.
        ranked.push_back({d, std::abs(d.replay / share - d.recorded)});
    }
    // The sort is stable, so on an equal gap the earlier minute stays first.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.gap > b.gap; });
    std::vector<MinuteDifference> out;
    for (const Ranked& r : ranked) {
        // The list is sorted largest first, so the first zero gap ends it: a channel that matches
        // everywhere gets no minutes, and a short session may get fewer than `count`.
        if (static_cast<int>(out.size()) >= count || r.gap <= 0) break;
        out.push_back(r.minute);
    }
    return out;
}

// The callbacks must be installed before countWholeRecording runs, the figures are read only after
// it, and the hand-count sweeps run last with the same progress callback.
std::optional<SessionCheckContent> gatherSessionCheck(
    const std::string& recording, const SessionCheckOptions& options,
    const std::function<bool(int32_t, int32_t)>& progress) {
    // The notes first: a notes file that is not notes stops the check before the long count.
    const SessionNotes notes = notesForCheck(recording, options.dispute);
    HeadlessEngine headless(options.frameWidth, options.counterType);
    ReplayEngine& engine = headless.engine;
    engine.setClassOverrides(options.classes);
    // The frame store keeps the lines of the frame read last, for the picture of the strip.
    engine.setKeepFrameStore(true);
    engine.setExplaining(true);

    ThroughputTally curveTally(curveBinLines);
    ThroughputTally minuteTally(linesPerMinute);
    // Both tallies get every counted object: the ten-second bins make the replay curve, and the
    // minute bins rank the minutes that differ most.
    engine.onObjectCounted = [&](int32_t, int32_t line, int32_t channel, const tskepna&) {
        curveTally.count(line, channel);
        minuteTally.count(line, channel);
    };

    SessionCheckContent content;
    std::set<int64_t> noted;  // the frames that notes are on, at the width counted with
    bool notedFound = false;
    // The noted frame numbers are worked out once, on the first frame read, with
    // engine.frameWidth() at that time, which is the width this count reads with.
    engine.onFrameRead = [&](int32_t frame) {
        if (!notedFound)
            for (const FrameNote& n : notes.notes)
                noted.insert(frameOfNoteLine(n.line, engine.frameWidth()));
        notedFound = true;
        if (noted.count(frame) > 0) content.notedFrames[frame] = keepFrame(engine);
        const FrameEndings& now = engine.frameEndings();
        const int64_t rejected = rejectedIn(now);
        // Only a strictly larger sum replaces the strip, so the earliest frame wins a tie; with
        // nothing rejected, the strip is never set.
        if (rejected <= content.strip.rejected) return;
        // This assigns the KeptFrame part only; the sum is set on the next line.
        static_cast<KeptFrame&>(content.strip) = keepFrame(engine);
        content.strip.rejected = rejected;
    };

    // An engine that never opened the recording turns its message into a FileAccessError naming
    // the recording; an open engine stopped because progress returned false, so nothing is
    // returned.
    if (!countWholeRecording(engine, recording, progress)) {
        if (!engine.isOpen()) throw FileAccessError(recording, engine.message());
        return std::nullopt;
    }

    const SessionReport& report = engine.report();
    content.recording = recording;
    content.fileName = fileNameOf(recording);
    content.tank = report.tank;
    content.generation = report.generation;
    content.start = engine.sessionStart();
    content.end = timeOfLine(content.start, engine.lineCount());
    content.lines = engine.lineCount();
    content.frames = engine.frameCount();
    content.frameWidth = engine.frameWidth();
    content.counterWidthMm = report.counterWidthMm;
    content.counterType = options.counterType;
    content.channelCount = engine.core().channelCount;
    content.damagedLines = engine.damagedLines();
    content.version = options.version;
    content.recordedTotal = report.recorded.total;
    for (int32_t c = 1; c <= content.channelCount; ++c) {
        ChannelCheck& ch = content.channels[c];
        ch.name = report.counterNames[c];
        ch.reportClass = report.sizeGroup[c];
        // A negative class in the options keeps the report's size group.
        ch.usedClass = options.classes[c] >= 0 ? options.classes[c] : report.sizeGroup[c];
        ch.recorded = report.recorded.sessionTotals[c];
        ch.replay = engine.channelTotal(c);
        ch.difference = differencePercent(ch.replay, ch.recorded);
        ch.verdicts = verdictRow(engine.verdictTally(), c);
        ch.recordedCurve = report.curves[c];
        ch.replayCurve = replayCurve(curveTally, c, engine.lineCount(), report.sessionStart,
                                     BackgroundCount::curvePoints);
        ch.mostDifferent =
            mostDifferentMinutes(minuteTally, c, engine.lineCount(), report.sessionStart,
                                 report.curves[c], mostDifferentCount);
        content.replayTotal += ch.replay;
    }
    content.totalDifference = differencePercent(content.replayTotal, content.recordedTotal);
    std::optional<DisputeContent> dispute = gatherDispute(
        recording, notes, handCountsForCheck(notes, options.dispute), options.dispute,
        content.channelCount, content.frameWidth, options.counterType, content.start, progress);
    // When the hand counts' sweeps give nothing, the whole check gives nothing too.
    if (!dispute) return std::nullopt;
    content.dispute = std::move(*dispute);
    return content;
}

}  // namespace velkor
