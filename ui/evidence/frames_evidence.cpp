// Keeping frames F..G as the count from frame 1 read them.
#include "ui/evidence/frames_evidence.h"

#include "replay/replay_engine.h"
#include "replay/whole_count.h"

namespace velkor {

namespace {

// Takes the text after the last '/' or '\\' so paths of either style work; a path with neither is
// returned whole.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The checks run in order: before frame 1, then reversed, then too long. For example, 5..300 with
// option "--frames-pdf" gives "--frames-pdf takes at most 200 frames; 5..300 are 296". Whether
// `to` is past the recording's end can only be checked once it is opened.
std::string frameRangeProblem(int32_t from, int32_t to, const std::string& option) {
    const std::string range = std::to_string(from) + ".." + std::to_string(to);
    if (from < 1)
        return "frames " + range + ": frame " + std::to_string(from) +
               " is before the first frame, 1";
    if (from > to) return "frames " + range + ": the first comes after the last";
    const int64_t frames = int64_t(to) - from + 1;
    if (frames > maxEvidenceFrames)
        return option + " takes at most " + std::to_string(maxEvidenceFrames) + " frames; " +
               range + " are " + std::to_string(frames);
    return {};
}

std::optional<FramesEvidence> gatherFramesEvidence(
    const std::string& recording, const FramesEvidenceOptions& options,
    const std::function<bool(int32_t, int32_t)>& progress) {
    if (const std::string problem = frameRangeProblem(options.from, options.to, "the export");
        !problem.empty())
        throw FrameRangeError(recording, problem);
    HeadlessEngine headless(options.frameWidth, options.counterType);
    ReplayEngine& engine = headless.engine;
    engine.setClassOverrides(options.classes);
    // The frame store keeps the lines of the frame read last, for the pictures of the frames.
    engine.setKeepFrameStore(true);
    engine.setExplaining(true);

    FramesEvidence evidence;
    // At most maxEvidenceFrames entries, since the range has already passed frameRangeProblem.
    evidence.kept.reserve(size_t(options.to - options.from + 1));
    // Every frame from 1 is read so the totals are those of the continuous count. Only frames
    // within from..to are kept, in reading order.
    engine.onFrameRead = [&](int32_t frame) {
        if (frame >= options.from && frame <= options.to)
            evidence.kept.push_back(keepFrame(engine));
    };
    if (!engine.OpenBlbFile(recording)) throw FileAccessError(recording, engine.message());
    const int32_t frames = engine.frameCount();
    // This is the first point where the frame count is known, so a range past the end is refused
    // here, before any stepping.
    if (options.to > frames)
        throw FrameRangeError(recording, "has " + std::to_string(frames) + " frames of " +
                                             std::to_string(engine.frameWidth()) +
                                             " lines; frame " + std::to_string(options.to) +
                                             " is beyond the last");
    // The opened recording is counted as frame 1 read, and each step forward reads the next frame
    // up to `to`. Returning false from `progress` drops everything kept so far.
    if (progress && !progress(1, options.to)) return std::nullopt;
    for (int32_t f = 2; f <= options.to; ++f) {
        engine.FarwardbtnClick();
        if (progress && !progress(f, options.to)) return std::nullopt;
    }

    // The details are filled in after the count, from the engine's final state and report.
    const SessionReport& report = engine.report();
    evidence.fileName = fileNameOf(recording);
    evidence.frames = frames;
    evidence.frameWidth = engine.frameWidth();
    evidence.counterType = options.counterType;
    evidence.channelCount = engine.core().channelCount;
    // Names are copied for every channel 1..maxChannels, not only for the channels counted.
    for (int c = 1; c <= maxChannels; ++c) evidence.counterNames[c] = report.counterNames[c];
    evidence.classes = options.classes;
    evidence.version = options.version;
    return evidence;
}

}  // namespace velkor
