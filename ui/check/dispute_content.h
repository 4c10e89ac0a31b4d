// What the session check adds for a disputed count: the hand counts of the session's notes (or of
// the command line) with each channel's class sweep against its hand count, the notes on frames
// with their time and frame at the page's frame width, and the names of those who sign the page.
// The sweeps are velkor-count's own (`--class-sweep --reference CH=N` at the same frame width and
// counter type), so every figure is one that velkor-count prints.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/errors.h"
#include "settings/session_notes.h"
#include "tools/velkor-count/channel_sweep.h"

namespace velkor {

// One channel's hand count and the sweep of its classes against it.
struct HandCountCheck {
    int32_t channel = 0;
    int64_t handCount = 0;
    ChannelSweep sweep;
};

// A note on a frame, placed at the page's frame width.
struct NoteCheck {
    FrameNote note;
    int64_t frame = 0;  // the frame at the page's width that holds note.line
    double time = 0;    // day number of note.line
};

struct DisputeContent {
    std::vector<HandCountCheck> handCounts;  // by channel
    std::vector<NoteCheck> notes;            // in the order of the notes file
    std::vector<std::string> signatures;     // names, one signature line each
    bool empty() const { return handCounts.empty() && notes.empty() && signatures.empty(); }
};

// What the dispute part is made of, besides the count's own options.
struct DisputeOptions {
    // The notes as the window keeps them; none: the notes file of the recording is read (beside
    // it, else the copy in `notesDataFolder`).
    std::optional<SessionNotes> notes;
    std::string notesDataFolder;
    // Hand counts given for this check (channel 1..4 -> count): they win over the notes' own.
    std::map<int32_t, int64_t> handCounts;
    std::vector<std::string> signatures;
};

// The notes of `recording` for its check: `options.notes`, or its notes file. A notes file that
// cannot be read as notes raises FileAccessError naming the file and its problem; no file is no
// notes.
SessionNotes notesForCheck(const std::string& recording, const DisputeOptions& options);

// The hand counts that the check compares with: the notes' own, those of `options` winning.
std::map<int32_t, int64_t> handCountsForCheck(const SessionNotes& notes,
                                              const DisputeOptions& options);

// A hand count given for this check names a channel the recording does not have: a mistake in
// what was asked for, which the command line reports as a usage error.
class GivenChannelError : public VelkorError {
    using VelkorError::VelkorError;
};

// Sweeps every channel that has a hand count (`frameWidth`, `counterType`), places the notes and
// takes the signatures. `progress` as gatherSessionCheck's: (done, of) and false to stop, which
// returns nothing. A hand count of `options` for a channel beyond `channels` raises
// GivenChannelError ("--reference 4=300: REC has 2 channels"); one of the notes file is left off.
// A sweep that fails raises FileAccessError with its message.
std::optional<DisputeContent> gatherDispute(const std::string& recording, const SessionNotes& notes,
                                            const std::map<int32_t, int64_t>& handCounts,
                                            const DisputeOptions& options, int32_t channels,
                                            int32_t frameWidth, int32_t counterType,
                                            double sessionStart,
                                            const std::function<bool(int32_t, int32_t)>& progress);

}  // namespace velkor
