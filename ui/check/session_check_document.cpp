// The session check's pages one after another.
#include "ui/check/session_check_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "ui/check/dispute_page.h"
#include "ui/check/page_look.h"
#include "ui/check/session_check_page.h"

namespace velkor {

namespace {

// Shares the "SessionCheck" translation context with the page's own tr, so the texts of both files
// translate as one set.
QString tr(const char* text) {
    return QCoreApplication::translate("SessionCheck", text);
}

}  // namespace

// Zero margins are asked for so the whole sheet is drawable. The first failure stops all further
// pages, but the painter is always ended; the result is false if either drawing or ending failed.
bool paintSessionCheckPages(QPagedPaintDevice& device,
                            const std::vector<SessionCheckContent>& contents,
                            const std::vector<UncheckedRecording>& unchecked) {
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Points on the page, whatever the device's resolution and printable area.
    const double scale =
        std::min(device.width() / checkPageWidth, device.height() / checkPageHeight);
    bool first = true;
    auto newPage = [&] {
        // The first page comes with painter.begin, so a new page is asked for only from the second
        // on; every page restarts from the same points-to-device scale.
        if (!first && !device.newPage()) return false;
        first = false;
        painter.resetTransform();
        painter.scale(scale, scale);
        return true;
    };
    bool drawn = true;
    for (size_t i = 0; i < contents.size() && drawn; ++i) {
        drawn = newPage();
        if (drawn) paintSessionCheck(painter, contents[i]);
        drawn = drawn && paintDisputePages(painter, contents[i], newPage);
    }
    if (drawn && !unchecked.empty()) {
        drawn = newPage();
        if (drawn) paintUncheckedPage(painter, unchecked);
    }
    return painter.end() && drawn;
}

QByteArray sessionCheckPdf(const std::vector<SessionCheckContent>& contents,
                           const std::vector<UncheckedRecording>& unchecked) {
    QByteArray bytes;
    {
        // The buffer and the writer live in the inner block, so both are destroyed before the
        // bytes are returned; an empty array means the pages failed.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Velkor"));
        writer.setTitle(contents.size() == 1
                            ? tr("Session check: %1").arg(pageText(contents[0].fileName))
                            : tr("Session check"));
        if (!paintSessionCheckPages(writer, contents, unchecked)) return {};
    }
    return bytes;
}

}  // namespace velkor
