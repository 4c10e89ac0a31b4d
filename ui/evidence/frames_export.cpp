// Exporting frames as counted from the window.
#include "ui/evidence/frames_export.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <exception>

#include "io/errors.h"
#include "io/replacing_file.h"
#include "ui/evidence/frame_range_dialog.h"
#include "ui/evidence/frames_evidence_page.h"
#include "ui/window/long_work.h"
#include "ui/window/message_boxes.h"

namespace velkor {

// Builds an export request from the open recording, asks for a frame range and a PDF file, then
// counts frames 1 to the range's end under a cancellable progress dialog and writes the drawn
// pages into the file. The exportFrames overloads lead to askFrames and then exportTo. The
// std::function members take the place of the dialogs, of the request and of the drawing when they
// are set. `request` must be set: without it every export reports that no recording is open. A
// failure thrown while counting, drawing or writing becomes an error message and a false result.
QString suggestedFramesFileName(const QString& recording, int32_t from, int32_t to) {
    QString base = QFileInfo(recording).completeBaseName();
    // A path with no complete base name still gives the file a stem.
    if (base.isEmpty()) base = QStringLiteral("frames");
    // For 12..12 of "day4.blb" this gives "day4-frame-12.pdf"; for 12..15 it gives
    // "day4-frames-12-15.pdf".
    return from == to ? QStringLiteral("%1-frame-%2.pdf").arg(base).arg(from)
                      : QStringLiteral("%1-frames-%2-%3.pdf").arg(base).arg(from).arg(to);
}

std::optional<FramesExport::Request> FramesExport::requestFor(const ReplayEngine& engine,
                                                              int32_t counterType) {
    if (!engine.isOpen()) return std::nullopt;
    Request r;
    r.recording = QString::fromUtf8(engine.recordingName().c_str());
    // The frames shown are of the width they were read with, whatever the picture's width now.
    const bool read = engine.readFrameWidth() > 0;
    // A read width of 0 means no frame has been read yet, so the engine's own frame width is used
    // instead.
    r.options.frameWidth = read ? engine.readFrameWidth() : engine.frameWidth();
    r.options.counterType = counterType;
    r.options.classes = engine.classOverrides();
    r.options.version = QApplication::applicationVersion().toStdString();
    // Frames are counted as whole frames plus one. For example, 1000 lines at width 300 give
    // 1000/300+1 = 4, and 1200 lines give 5.
    r.frameCount = engine.lineCount() / r.options.frameWidth + 1;
    r.options.from = r.options.to =
        std::clamp(read ? engine.lastFrameRead() : engine.currentFrame(), 1, r.frameCount);
    return r;
}

FramesExport::FramesExport(QWidget* window, MessageBoxes& messages)
    : QObject(window), window_(window), messages_(messages) {
    exportAction = new QAction(tr("Export frames\u2026"), this);
    exportAction->setObjectName("exportFramesAction");
    exportAction->setToolTip(
        tr("Frames as the continuous count from frame 1 had them, with their marks and "
           "counters, as a PDF file"));
    // No preset, so the dialog begins at the frame shown.
    connect(exportAction, &QAction::triggered, this, [this] { exportFrames(std::nullopt); });
}

std::optional<FramesExport::FrameRange> FramesExport::askFrames(const Request& r) {
    if (chooseFrames) return chooseFrames(r);
    FrameRangeDialog dialog(r.options.from, r.options.to, r.frameCount, window_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FrameRange{dialog.from(), dialog.to()};
}

bool FramesExport::exportTo(const QString& file, FrameRange range) {
    // The request is fetched again here because exportTo can be called directly, and the session
    // may have changed since the dialog.
    const std::optional<Request> r = request ? request() : std::nullopt;
    if (!r || r->recording.isEmpty()) {
        messages_.show(window_, MessageKind::warning,
                       tr("Open a recording first: the frames are taken from it."));
        return false;
    }
    if (const QString refusal = frameRangeRefusal(range.from, range.to); !refusal.isEmpty()) {
        messages_.show(window_, MessageKind::warning, refusal);
        return false;
    }
    FramesEvidenceOptions options = r->options;
    options.from = range.from;
    options.to = range.to;
    try {
        std::optional<FramesEvidence> evidence;
        {
            LongWork work(
                window_,
                tr("Counting frames 1 to %1 as the session was counted\u2026").arg(range.to), true);
            // The count always starts at frame 1 and runs up to range.to. The callback returns
            // false once the user cancels, and the gather then gives nothing.
            evidence = gatherFramesEvidence(r->recording.toStdString(), options,
                                            [&work](int32_t done, int32_t frames) {
                                                work.progress(done, frames);
                                                return !work.cancelled();
                                            });
        }
        if (!evidence) return false;  // cancelled
        const QByteArray pdf = drawPages ? drawPages(*evidence) : framesEvidencePdf(*evidence);
        // An empty drawing is turned into an exception, so it is reported by the same catch as a
        // failed write.
        if (pdf.isEmpty())
            throw FileAccessError(file.toStdString(), "the pages could not be drawn");
        replaceFileContent(file.toStdString(),
                           std::string_view(pdf.constData(), size_t(pdf.size())));
    } catch (const std::exception& e) {
        messages_.show(window_, MessageKind::error, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void FramesExport::exportFrames(int32_t first, int32_t last) {
    exportFrames(FrameRange{first, last});
}

void FramesExport::exportFrames(std::optional<FrameRange> preset) {
    std::optional<Request> r = request ? request() : std::nullopt;
    if (!r || r->recording.isEmpty()) {
        messages_.show(window_, MessageKind::warning,
                       tr("Open a recording first: the frames are taken from it."));
        return;
    }
    if (preset) {
        // The dialog (or the test's hook) begins with the frames asked for.
        r->options.from = preset->from;
        r->options.to = preset->to;
    }
    const std::optional<FrameRange> range = askFrames(*r);
    if (!range) return;
    QString file;
    if (chooseFile) {
        file = chooseFile();
    } else {
        file = QFileDialog::getSaveFileName(
            window_, tr("Export frames"),
            suggestedFramesFileName(r->recording, range->from, range->to),
            tr("PDF document (*.pdf)"));
    }
    // An empty name means the save dialog was cancelled, so nothing is written.
    if (!file.isEmpty()) exportTo(file, *range);
}

}  // namespace velkor
