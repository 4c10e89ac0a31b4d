// Exporting and printing the session check from the window.
#include "ui/check/session_check_export.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <exception>

#include "io/errors.h"
#include "io/replacing_file.h"
#include "settings/session_notes_keeper.h"
#include "ui/check/session_check_page.h"
#include "ui/check/signature_names_dialog.h"
#include "ui/window/long_work.h"
#include "ui/window/message_boxes.h"

namespace velkor {

// The engine's current read width is used when it is above zero, and otherwise its frameWidth; a
// closed engine gives nothing.
std::optional<SessionCheckExport::Request> SessionCheckExport::requestFor(
    const ReplayEngine& engine, int32_t counterType, const SessionNotesKeeper* notes) {
    if (!engine.isOpen()) return std::nullopt;
    Request r{QString::fromUtf8(engine.recordingName().c_str()), {}};
    r.options.frameWidth =
        engine.readFrameWidth() > 0 ? engine.readFrameWidth() : engine.frameWidth();
    r.options.counterType = counterType;
    r.options.classes = engine.classOverrides();
    r.options.version = QApplication::applicationVersion().toStdString();
    // The notes as the window keeps them, also when their file could not be written.
    r.options.dispute.notes = notes != nullptr ? notes->notes() : SessionNotes{};
    return r;
}

// Both actions are children of this object; only the print action is added to the window, which is
// what lets its Print shortcut fire anywhere in the window.
SessionCheckExport::SessionCheckExport(QWidget* window, MessageBoxes& messages)
    : QObject(window), window_(window), messages_(messages) {
    exportAction = new QAction(tr("Export session check\u2026"), this);
    exportAction->setObjectName("exportCheckAction");
    exportAction->setToolTip(
        tr("The session's counts, verdicts, curves and most rejected frame on one page, with its "
           "hand counts, notes and signatures on the next, as a PDF file"));
    connect(exportAction, &QAction::triggered, this, &SessionCheckExport::exportCheck);
    printAction = new QAction(tr("Print session check\u2026"), this);
    printAction->setObjectName("printCheckAction");
    printAction->setShortcut(QKeySequence::Print);
    connect(printAction, &QAction::triggered, this, &SessionCheckExport::printCheck);
    window->addAction(printAction);  // the key works wherever the window has the focus
}

// No request function, no request and an empty recording name all give the same warning. The
// signatures kept here replace any in the request. A cancelled count returns nothing silently,
// while a thrown error is shown and also gives nothing.
std::optional<SessionCheckContent> SessionCheckExport::gather() {
    const std::optional<Request> r = request ? request() : std::nullopt;
    if (!r || r->recording.isEmpty()) {
        messages_.show(window_, MessageKind::warning,
                       tr("Open a recording first: the session check is made of it."));
        return std::nullopt;
    }
    SessionCheckOptions options = r->options;
    options.dispute.signatures.clear();
    for (const QString& name : signatures) options.dispute.signatures.push_back(name.toStdString());
    try {
        // The progress dialog lives only as long as the count; its cancel button reaches the count
        // through the callback returning false.
        LongWork work(window_, tr("Counting the session for its check\u2026"), true);
        return gatherSessionCheck(r->recording.toStdString(), options,
                                  [&work](int32_t done, int32_t frames) {
                                      work.progress(done, frames);
                                      return !work.cancelled();
                                  });
    } catch (const std::exception& e) {
        messages_.show(window_, MessageKind::error, QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

bool SessionCheckExport::exportTo(const QString& file) {
    const std::optional<SessionCheckContent> content = gather();
    if (!content) return false;
    // exportTo always makes a single-recording document with no unchecked page.
    const QByteArray pdf = sessionCheckPdf({*content});
    try {
        // An empty PDF is turned into a FileAccessError so that it reaches the user through the
        // same message as a failed write.
        if (pdf.isEmpty()) throw FileAccessError(file.toStdString(), "the page could not be drawn");
        replaceFileContent(file.toStdString(),
                           std::string_view(pdf.constData(), size_t(pdf.size())));
    } catch (const std::exception& e) {
        messages_.show(window_, MessageKind::error, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// completeBaseName drops only the last suffix, so "run.day4.blb" gives "run.day4-check"; each of
// <>:"/\|?* and every control character below 32 becomes an underscore.
QString printDocumentName(const QString& recording) {
    QString name = QFileInfo(recording).completeBaseName() + QStringLiteral("-check");
    for (QChar& c : name)
        if (QStringLiteral("<>:\"/\\|?*").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    return name;
}

// On cancel, the names kept from the last check are left unchanged and the caller stops.
bool SessionCheckExport::askNames() {
    std::optional<QStringList> names;
    if (askSignatures) {
        names = askSignatures(signatures);
    } else {
        SignatureNamesDialog dialog(window_, signatures);
        if (dialog.exec() == QDialog::Accepted) names = dialog.names();
    }
    if (!names) return false;
    signatures = *names;
    return true;
}

// The names are asked before the file, so cancelling them shows no save dialog; the request only
// builds the suggested "<base>-check.pdf", and an empty choice writes nothing.
void SessionCheckExport::exportCheck() {
    if (!askNames()) return;
    QString file;
    if (chooseFile) {
        file = chooseFile();
    } else {
        QString suggested;
        if (const std::optional<Request> r = request ? request() : std::nullopt)
            suggested = QFileInfo(r->recording).completeBaseName() + "-check.pdf";
        file = QFileDialog::getSaveFileName(window_, tr("Export session check"), suggested,
                                            tr("PDF document (*.pdf)"));
    }
    if (!file.isEmpty()) exportTo(file);
}

// The session is counted before the print dialog opens, because the document name comes from the
// gathered content; cancelling the print dialog then discards the count.
void SessionCheckExport::printCheck() {
    if (!askNames()) return;
    const std::optional<SessionCheckContent> content = gather();
    if (!content) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The document's name is the file name a print to a file suggests: nothing Windows refuses.
    printer.setDocName(printDocumentName(QString::fromStdString(content->fileName)));
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(tr("Print session check"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!paintSessionCheckPages(printer, {*content}))
        messages_.show(
            window_, MessageKind::error,
            tr("The session check could not be printed on %1.").arg(printer.printerName()));
}

}  // namespace velkor
