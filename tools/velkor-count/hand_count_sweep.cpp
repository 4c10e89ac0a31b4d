// The hand count's sweep on its own thread.
#include "tools/velkor-count/hand_count_sweep.h"

#include <algorithm>

#include "replay/counting_thread.h"

namespace velkor {

// done is clamped to 0..total before scaling, because done and total are read separately and may
// not match. For example, 150 of 400 on a scale of 100 gives 37 by integer division, 500 of 400
// gives 100, and a total of 0 gives 0.
int32_t progressOnScale(int64_t done, int64_t total, int32_t scale) {
    if (total <= 0) return 0;
    return int32_t(std::clamp<int64_t>(done, 0, total) * scale / total);
}

HandCountSweep::HandCountSweep(std::string recording, int32_t channel, int64_t handCount,
                               int32_t frameWidth, int32_t counterType, size_t workers)
    : recording_(std::move(recording)),
      channel_(channel),
      handCount_(handCount),
      frameWidth_(frameWidth),
      counterType_(counterType),
      workers_(workers > 0 ? workers : std::max(1u, std::thread::hardware_concurrency())) {}

HandCountSweep::~HandCountSweep() {
    cancel();
}

void HandCountSweep::start() {
    // Once a run has ended and been joined, the thread is no longer joinable but finished() is
    // true, so the sweep never runs a second time.
    if (thread_.joinable() || finished()) return;
    thread_ = std::thread([this] { run(); });
}

void HandCountSweep::cancel() {
    // The flag is set before joining: run passes it to the counts as options.stop, so they notice
    // it and the thread ends.
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

void HandCountSweep::run() {
    prepareCountingThread();
    CountOptions options;
    options.frameWidth = frameWidth_;
    options.counterType = counterType_;
    options.stop = &cancel_;
    const CountResult counted = sweepChannel(recording_, channel_, handCount_, options, workers_,
                                             &progress_, result_.sweep);
    result_.swept = counted.ok;
    // A cancelled sweep leaves error empty. Trailing newlines are stripped so the message is one
    // line, and a failure that gave no text still gets a message naming the recording.
    if (!counted.ok && !cancel_) {
        result_.error = counted.errors;
        while (!result_.error.empty() && result_.error.back() == '\n') result_.error.pop_back();
        if (result_.error.empty()) result_.error = recording_ + ": the sweep was not finished";
    }
    // The release store pairs with the acquire in finished(), so a reader that sees true also sees
    // everything written to result_.
    finished_.store(true, std::memory_order_release);
}

}  // namespace velkor
