// Export per-minute table.
#include "ui/notes/per_minute_export_action.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

#include "tools/velkor-count/per_minute_export.h"
#include "ui/window/long_work.h"
#include "ui/window/message_boxes.h"

namespace velkor {

// Uses the frame width the window reads when it is positive, and otherwise the engine's own. For
// example, a read width of 0 with a frameWidth of 640 gives 640.
std::optional<PerMinuteExportAction::Request> PerMinuteExportAction::requestFor(
    const ReplayEngine& engine, int32_t counterType) {
    if (!engine.isOpen()) return std::nullopt;
    Request r;
    r.recording = QString::fromStdString(engine.recordingName());
    r.frameWidth = engine.readFrameWidth() > 0 ? engine.readFrameWidth() : engine.frameWidth();
    r.counterType = counterType;
    r.classes = engine.classOverrides();
    return r;
}

PerMinuteExportAction::PerMinuteExportAction(QWidget* window,
                                             const std::unique_ptr<ReplayEngine>& engine,
                                             const Tsett& settings, MessageBoxes& messages)
    : QObject(window), window_(window), engine_(engine), settings_(settings), messages_(messages) {
    // A replaceable default; exportTable only calls through this member.
    chooseFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(window_, tr("Export per-minute table"), suggested,
                                            tr("CSV table (*.csv)"));
    };
    action = new QAction(tr("Export &per-minute table\u2026"), this);
    action->setObjectName(QStringLiteral("exportPerMinuteAction"));
    connect(action, &QAction::triggered, this, &PerMinuteExportAction::exportTable);
}

void PerMinuteExportAction::exportTable() {
    // Asked afresh on each trigger, because the engine behind engine_ may have been replaced
    // since.
    const std::optional<Request> request = requestFor(*engine_, settings_.countertype);
    if (!request) {
        messages_.show(window_, MessageKind::information,
                       tr("Open a recording first: the per-minute table is counted from it."));
        return;
    }
    const QFileInfo recording(request->recording);
    // completeBaseName drops only the last suffix, so a recording named run.v2.rec suggests
    // run.v2.per-minute.csv in the same folder.
    const QString file =
        chooseFile(recording.dir().filePath(recording.completeBaseName() + ".per-minute.csv"));
    if (file.isEmpty()) return;
    CountResult result;
    {
        // The braces end the busy state before any message box appears.
        LongWork busy(window_, tr("Counting the per-minute table ..."));
        result = exportPerMinuteTable(request->recording.toStdString(), request->frameWidth,
                                      request->counterType, request->classes, file.toStdString());
    }
    const QString errors = QString::fromStdString(result.errors).trimmed();
    // A failure shows as an error with the collected text. A success that still reported text
    // shows as a warning. A success without text shows nothing.
    if (!result.ok)
        messages_.show(window_, MessageKind::error,
                       tr("The per-minute table was not written to %1.\n\n%2").arg(file, errors));
    else if (!errors.isEmpty())
        messages_.show(window_, MessageKind::warning,
                       tr("The per-minute table was written to %1.\n\n%2").arg(file, errors));
}

}  // namespace velkor
