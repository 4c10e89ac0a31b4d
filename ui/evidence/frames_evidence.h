// The frames a technician hands over to settle a disputed count: frames F..G of a recording as
// the continuous count from frame 1 had them, each kept with its strokes, the marks of the objects
// that ended in it and the totals of the count up to its end. At most maxEvidenceFrames frames are
// kept at once, so a request cannot fill the memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/counter_constants.h"
#include "io/errors.h"
#include "ui/picture/kept_frame.h"

namespace velkor {

inline constexpr int32_t maxEvidenceFrames = 200;

struct FramesEvidenceOptions {
    int32_t from = 1;  // the first and the last frame kept, 1..frame count
    int32_t to = 1;
    int32_t frameWidth = linesPerSecond;
    int32_t counterType = -1;
    // Per channel 1..4 a size class 0..9 counted in place of the report's, -1 keeps the report's.
    ChannelArray<int32_t> classes{-1, -1, -1, -1, -1};
    std::string version;  // of the program that made the pages
};

struct FramesEvidence {
    std::string fileName;  // without its folder
    int32_t frames = 0;    // of the recording at the frame width
    int32_t frameWidth = 0;
    int32_t counterType = -1;
    int32_t channelCount = 1;
    ChannelArray<std::string> counterNames{};           // entries 1..4
    ChannelArray<int32_t> classes{-1, -1, -1, -1, -1};  // the overrides counted with
    std::string version;
    std::vector<KeptFrame> kept;  // frames from..to, in order
};

// A range of frames that cannot be kept: before the first frame, reversed, beyond the last or
// longer than maxEvidenceFrames. Names the recording.
class FrameRangeError : public VelkorError {
    using VelkorError::VelkorError;
};

// What is wrong with frames `from`..`to` before the recording is read (empty: nothing): `option`
// names the request in the text ("--frames-pdf").
std::string frameRangeProblem(int32_t from, int32_t to, const std::string& option);

// Counts `recording` from frame 1 up to frame `options.to` and keeps frames from..to as that count
// read them. `progress`, if set, is called after every frame with (frames read, frames to read)
// and stops the count by returning false (nothing is returned then). Raises FrameRangeError for a
// range the recording does not hold, the reader's errors, and FileAccessError naming a recording
// without its report.
std::optional<FramesEvidence> gatherFramesEvidence(
    const std::string& recording, const FramesEvidenceOptions& options,
    const std::function<bool(int32_t, int32_t)>& progress = {});

}  // namespace velkor
