// The window's "Export frames…": asks for the frames From..To (the frame shown to begin with),
// counts the open recording from frame 1 at the window's frame width, counter type and size
// classes, with a progress dialog that can be cancelled, and writes those frames as they were
// counted into a PDF file chosen in a save dialog; a file is replaced only by a whole new one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "replay/replay_engine.h"
#include "ui/evidence/frames_evidence.h"

class QAction;
class QWidget;

namespace velkor {

class MessageBoxes;

// "day4-frames-12-15.pdf" for frames 12..15 of ".../day4.blb".
QString suggestedFramesFileName(const QString& recording, int32_t from, int32_t to);

class FramesExport : public QObject {
    Q_OBJECT
public:
    // The recording open in the window, what it is counted with and the frame it shows.
    struct Request {
        QString recording;
        FramesEvidenceOptions options;  // from and to: the frame shown
        int32_t frameCount = 1;         // at options.frameWidth
    };
    struct FrameRange {
        int32_t from = 1;
        int32_t to = 1;
    };

    FramesExport(QWidget* window, MessageBoxes& messages);

    // The request for `engine`'s open recording, with the width of the frames it reads now, the
    // frame it shows, `counterType` and its classes; nothing when no recording is open.
    static std::optional<Request> requestFor(const ReplayEngine& engine, int32_t counterType);

    // Gives the request of the open session, or nothing when no recording is open.
    std::function<std::optional<Request>()> request;
    // The frames to export (nothing: cancelled); the From/To dialog unless set (for tests).
    std::function<std::optional<FrameRange>(const Request&)> chooseFrames;
    // The PDF file to write (empty: none); a save dialog unless set (for tests).
    std::function<QString()> chooseFile;
    // The pages of the frames counted, as a PDF document (empty: they could not be drawn);
    // framesEvidencePdf unless set (for tests).
    std::function<QByteArray(const FramesEvidence&)> drawPages;

    QAction* exportAction = nullptr;

    // Asks for frames as "Export frames…" does, beginning with first..last in place of the frame
    // shown (the frames of the notes chosen in the notes dock), and writes them.
    void exportFrames(int32_t first, int32_t last);

    // Counts the open session up to `range.to` and writes frames range.from..to to `file`; false
    // (with a message shown) when nothing is open, the range cannot be kept, the count was
    // cancelled or failed, or the file could not be written.
    bool exportTo(const QString& file, FrameRange range);

private:
    void exportFrames(std::optional<FrameRange> preset);
    std::optional<FrameRange> askFrames(const Request& r);

    QWidget* window_;
    MessageBoxes& messages_;
};

}  // namespace velkor
