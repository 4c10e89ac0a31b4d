// Gathering the dispute part of the session check: the notes, the hand counts and their sweeps.
#include "ui/check/dispute_content.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "replay/go_to.h"
#include "settings/session_notes_keeper.h"
#include "tools/velkor-count/channel_values.h"
#include "tools/velkor-count/hand_count_sweep.h"

namespace velkor {

// Notes handed in by the caller are used as they are; only when there are none is the recording's
// notes file read through a SessionNotesKeeper.
SessionNotes notesForCheck(const std::string& recording, const DisputeOptions& options) {
    if (options.notes) return *options.notes;
    const SessionNotesKeeper keeper(recording, options.notesDataFolder);
    // A keeper that awaits replacing has a notes file it could not take as notes, so this throws
    // with the keeper's message instead of going on with empty notes.
    if (keeper.awaitsReplacing()) throw FileAccessError({}, keeper.message());
    return keeper.notes();
}

std::map<int32_t, int64_t> handCountsForCheck(const SessionNotes& notes,
                                              const DisputeOptions& options) {
    std::map<int32_t, int64_t> counts = notes.handCounts;
    // The notes' counts come first and those of the options overwrite them channel by channel:
    // notes {1: 300, 2: 120} and options {2: 125} give {1: 300, 2: 125}.
    for (const auto& [channel, count] : options.handCounts) counts[channel] = count;
    return counts;
}

std::optional<DisputeContent> gatherDispute(const std::string& recording, const SessionNotes& notes,
                                            const std::map<int32_t, int64_t>& handCounts,
                                            const DisputeOptions& options, int32_t channels,
                                            int32_t frameWidth, int32_t counterType,
                                            double sessionStart,
                                            const std::function<bool(int32_t, int32_t)>& progress) {
    // Only the counts given in the options are checked against the recording; a channel outside
    // 1..maxChannels is dropped before the check, and the notes' own counts are never checked
    // here.
    GivenPerChannel given = nothingGiven;
    for (const auto& [channel, count] : options.handCounts)
        if (channel >= 1 && channel <= maxChannels) given[channel] = count;
    const std::string missing = missingChannelProblem("--reference", given, recording, channels);
    if (!missing.empty()) throw GivenChannelError({}, missing);

    DisputeContent dispute;
    dispute.signatures = options.signatures;
    for (const FrameNote& note : notes.notes) {
        NoteCheck n;
        n.note = note;
        n.frame = frameOfNoteLine(note.line, frameWidth);
        n.time = timeOfLine(sessionStart, note.line);
        dispute.notes.push_back(n);
    }
    for (const auto& [channel, count] : handCounts) {
        // A hand count for a channel the recording lacks, such as a notes count for channel 3 of a
        // 2-channel recording, is skipped without an error.
        if (channel < 1 || channel > channels) continue;
        // The window's own sweep of a hand count, run to its end here; its progress is shown on
        // the scale of the count before it.
        HandCountSweep sweep(recording, channel, count, frameWidth, counterType);
        sweep.start();
        // The sweep is polled every 40 ms, and its progress is passed on as a fraction of 1000; a
        // false answer cancels the sweep and drops every channel already swept.
        while (!sweep.finished()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            const int32_t scale = 1000;
            if (progress && !progress(sweep.progressOn(scale), scale)) {
                sweep.cancel();
                return std::nullopt;
            }
        }
        const HandCountSweep::Result& result = sweep.result();
        // A sweep that did not complete raises its own error text as a FileAccessError.
        if (!result.swept) throw FileAccessError({}, result.error);
        // Channels are appended in map order, so the checks come out in ascending channel order.
        dispute.handCounts.push_back({channel, count, result.sweep});
    }
    return dispute;
}

}  // namespace velkor
