// Keeping a frame as the count read it, and drawing it again.
#include "ui/picture/kept_frame.h"

#include <algorithm>

#include "replay/replay_engine.h"
#include "ui/picture/ending_marks.h"
#include "ui/picture/frame_painter.h"

namespace velkor {

KeptFrame keepFrame(const ReplayEngine& engine) {
    KeptFrame kept;
    kept.frame = engine.lastFrameRead();
    kept.firstLine = engine.frameFirstLine();
    kept.columns = std::min(engine.frameColumn(), maxFrameWidth);
    kept.width = std::min(engine.readFrameWidth(), maxFrameWidth);
    kept.time =
        static_cast<double>(static_cast<long double>(engine.sessionStart()) +
                            kept.firstLine / static_cast<long double>(linesPerSecond) / 3600 / 24);
    const FrameStore& from = engine.frameStore();
    kept.firstObject.reserve(size_t(kept.columns) + 1);
    for (int32_t col = 0; col < kept.columns; ++col) {
        kept.firstObject.push_back(static_cast<int32_t>(kept.objects.size()));
        // Entry 0 of a column holds its object count in left, clamped to 0..lineCapacity so the
        // copy stays inside the column; the objects follow from entry 1. Columns of 2 and 3
        // objects give firstObject {0, 2, 5}, with the closing entry pushed after the loop.
        const int objects = std::clamp<int>(from[col][0].left, 0, lineCapacity);
        kept.objects.insert(kept.objects.end(), from[col].begin() + 1,
                            from[col].begin() + 1 + objects);
    }
    kept.firstObject.push_back(static_cast<int32_t>(kept.objects.size()));
    kept.endings.assign(engine.frameEndings().begin(), engine.frameEndings().end());
    const CoreState& core = engine.core();
    kept.channelCount = core.channelCount;
    kept.channelTable = core.channelTable;
    kept.scanLeftEdge = core.scanLeftEdge;
    kept.scanRightEdge = core.scanRightEdge;
    kept.counters = engine.readOuts().counters;
    kept.totalText = engine.readOuts().totalText;
    kept.timeText = engine.readOuts().timeText;
    return kept;
}

void restoreFrameStore(const KeptFrame& kept, FrameStore& store) {
    // The firstObject bound makes a default KeptFrame, whose vector is empty, write nothing.
    // Columns from kept.columns on keep whatever the store held.
    for (int32_t col = 0; col < kept.columns && col + 1 < int32_t(kept.firstObject.size()); ++col) {
        const int32_t first = kept.firstObject[size_t(col)];
        const int32_t objects = kept.firstObject[size_t(col) + 1] - first;
        store[col][0].left = static_cast<int16_t>(objects);
        std::copy_n(kept.objects.begin() + first, objects, store[col].begin() + 1);
    }
}

void restoreEndings(const KeptFrame& kept, FrameEndings& endings) {
    // After the clear, the ended objects go back in their kept order.
    endings.allocate();
    endings.clear();
    for (const EndedObject& e : kept.endings) endings.add(e);
}

int keptFramePictureWidth(const KeptFrame& kept) {
    // A last frame shorter than its read width still gets the full width, and never less than one
    // column.
    return std::max({1, kept.columns, kept.width});
}

std::unique_ptr<FrameEndings> endingsOf(const KeptFrame& kept) {
    auto endings = std::make_unique<FrameEndings>();
    restoreEndings(kept, *endings);
    return endings;
}

QImage keptFramePicture(const KeptFrame& kept, const std::array<QString, 5>& counterNames,
                        int height, const KeptFrameLook& look) {
    // A height of 0 or less gives a picture one pixel high, and kept.frame 0 returns it white.
    QImage picture(keptFramePictureWidth(kept), std::max(1, height), QImage::Format_RGB32);
    picture.fill(pictureBackground);
    if (kept.frame == 0) return picture;
    // The frame store of a whole frame is large: made for the drawing only.
    const auto store = std::make_unique<FrameStore>();
    restoreFrameStore(kept, *store);
    FramePictureSource source;
    source.frameStore = store.get();
    source.frameColumn = kept.columns;
    source.channelCount = kept.channelCount;
    source.channelTable = &kept.channelTable;
    source.scanLeftEdge = kept.scanLeftEdge;
    source.scanRightEdge = kept.scanRightEdge;
    teiknaramman(picture, source, look.buttonFace);
    const MarkFrame frame = markFrameOf(source, kept.firstLine, picture);
    EndingMarks marks;
    if (look.labelsClearOfDividers) marks.setDividers(dividerBands(source, picture.size()));
    // The endings made by endingsOf live until the end of this statement, which is long enough for
    // draw.
    marks.draw(picture, *endingsOf(kept), frame, counterNames);
    return picture;
}

}  // namespace velkor
