// A frame kept as the count read it: taken from the replay engine right after the frame was read
// (its frame store columns, the objects that ended in it, the channel layout and the read-outs),
// so that its picture with the marks can be drawn later, long after the count has moved on. The
// session check keeps the frame with the most rejected objects this way, the evidence of frames
// keeps the frames asked for.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "replay/frame_endings.h"
#include "replay/frame_store.h"

namespace velkor {

class ReplayEngine;

struct KeptFrame {
    int32_t frame = 0;  // 0: no frame kept
    int32_t firstLine = 0;
    int32_t columns = 0;  // lines of the frame
    // Lines a frame holds at the width it was read with: the last frame of a recording may have
    // fewer, and its picture is as wide as the others, blank after its last line, as the window
    // shows it.
    int32_t width = 0;
    double time = 0;  // day number of its first line
    // The frame store's columns as the frame left them, kept compact (many frames are held at
    // once): column k's objects are objects[firstObject[k] .. firstObject[k + 1]).
    std::vector<int32_t> firstObject;
    std::vector<FrameStoreEntry> objects;
    std::vector<EndedObject> endings;  // the objects that ended in it, in the order they ended
    int32_t channelCount = 1;
    ChannelArray<ChannelBounds> channelTable{};
    int32_t scanLeftEdge = 0;
    int32_t scanRightEdge = 511;
    // The read-outs after the frame: the totals of the count up to its end, per channel and
    // summed, and "hh:mm:ss" of its first line.
    ChannelArray<int32_t> counters{};
    std::string totalText;
    std::string timeText;
};

// The frame `engine` read last, as it left it. The engine keeps its frame store and explains
// (setKeepFrameStore, setExplaining), or the frame has no strokes or no marks.
KeptFrame keepFrame(const ReplayEngine& engine);

// The kept frame store and ended objects in the form the picture is drawn from.
void restoreFrameStore(const KeptFrame& kept, FrameStore& store);
void restoreEndings(const KeptFrame& kept, FrameEndings& endings);
std::unique_ptr<FrameEndings> endingsOf(const KeptFrame& kept);

// The columns of the kept frame's picture: the frame width it was read with.
int keptFramePictureWidth(const KeptFrame& kept);

// How the picture of a kept frame looks beside the window's.
struct KeptFrameLook {
    QRgb buttonFace = 0xFFD4D0C8;  // the dividers' face
    // The marks' labels keep off the dividers between channels, as in the window.
    bool labelsClearOfDividers = true;
};

// The kept frame with its strokes, dividers and marks, as the window's picture draws it: one
// column per line, `height` pixels high. `counterNames` (entries 1..4) name the channels in the
// marks. A frame never kept gives a white picture.
QImage keptFramePicture(const KeptFrame& kept, const std::array<QString, 5>& counterNames,
                        int height, const KeptFrameLook& look = {});

}  // namespace velkor
