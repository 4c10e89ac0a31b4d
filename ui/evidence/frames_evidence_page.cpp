// The evidence pages: laid out in points on A4 portrait, in the session check's fonts.
#include "ui/evidence/frames_evidence_page.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/check/page_look.h"
#include "ui/check/session_check_page.h"
#include "ui/check/session_check_table.h"
#include "ui/picture/ending_marks.h"
#include "ui/picture/frame_export.h"

namespace velkor {

namespace {

// The geometry, in points, of the session check's pages, so evidence and check pages look alike.
constexpr double margin = checkPageMargin;
constexpr double left = margin;
constexpr double right = checkPageWidth - margin;
constexpr double width = right - left;
constexpr double frameGap = 10;
const QColor rule = checkPageRule;
const QColor headingColour = checkPageHeadingColour;

QString tr(const char* text) {
    return QCoreApplication::translate("FramesEvidence", text);
}

// Index 0 stays empty; channels are numbered 1..maxChannels.
std::array<QString, 5> counterNamesOf(const FramesEvidence& e) {
    std::array<QString, 5> names;
    for (int c = 1; c <= maxChannels; ++c) names[size_t(c)] = pageText(e.counterNames[size_t(c)]);
    return names;
}

// `text` in `font` from (x, y) within `width`, broken at spaces where it is wider; returns the
// height it took.
double drawWrapped(QPainter& p, double x, double y, double width, const QFont& font,
                   const QString& text) {
    // Unlike drawLines in the check page, this returns the height taken, not the new y.
    // TextDontClip keeps glyphs that overhang the line box visible.
    const double line = QFontMetricsF(font).height();
    const QStringList lines = wrapToWidth(text, font, width);
    p.setFont(font);
    for (const QString& l : lines) {
        p.drawText(QRectF(x, y, width, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   l);
        y += line;
    }
    return lines.size() * line;
}

// Measures at the full content width without drawing, so the footer's room can be set aside before
// the frames are placed.
double wrappedHeight(const QFont& font, const QString& text) {
    return wrapToWidth(text, font, width).size() * QFontMetricsF(font).height();
}

QString titleText(const FramesEvidence& e) {
    return tr("Frames as counted: %1").arg(pageText(e.fileName));
}

// With no frames kept the range reads 0 to 0. An override is listed only for a channel within
// channelCount whose class is 0 or more, and counter type 5 adds the overload note.
QString countText(const FramesEvidence& e) {
    QString text = tr("Frames %1 to %2 of %3, frames of %4 lines, as the continuous count from "
                      "frame 1 had them: the counters are its totals at the end of each frame.")
                       .arg(e.kept.empty() ? 0 : e.kept.front().frame)
                       .arg(e.kept.empty() ? 0 : e.kept.back().frame)
                       .arg(e.frames)
                       .arg(e.frameWidth);
    QStringList overridden;
    for (int32_t c = 1; c <= e.channelCount; ++c)
        if (e.classes[c] >= 0)
            overridden << tr("%1 counted with size class %2")
                              .arg(pageText(e.counterNames[size_t(c)]))
                              .arg(e.classes[c]);
    if (!overridden.isEmpty()) text += " " + overridden.join(", ") + ".";
    if (e.counterType == 5) text += tr(" Overload correction on.");
    return text;
}

// The title wraps within the width less the "page N of M" label and a 10-point gap, so the two
// never overlap. The label is aligned right on the bottom of the title's first line. The rule sits
// 3 points below the text, and the frames start 9 points below it.
double drawHeader(QPainter& p, const FramesEvidence& e, int page, int pages) {
    double y = margin;
    const QFont title = checkPageFont(15, true);
    const QFont small = checkPageFont(8);
    const QString made =
        tr("Velkor %1, page %2 of %3").arg(pageText(e.version)).arg(page + 1).arg(pages);
    const double madeWidth = QFontMetricsF(small).horizontalAdvance(made) + 1;
    p.setPen(headingColour);
    const double titleHeight = drawWrapped(p, left, y, width - madeWidth - 10, title, titleText(e));
    p.setFont(small);
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(left, y, width, QFontMetricsF(title).height()),
               Qt::AlignRight | Qt::AlignBottom, made);
    p.setPen(Qt::black);
    y += titleHeight + 2;
    y += drawWrapped(p, left, y, width, checkPageFont(9), countText(e));
    p.setPen(rule);
    p.drawLine(QPointF(left, y + 3), QPointF(right, y + 3));
    p.setPen(Qt::black);
    return y + 9;
}

// Builds the command line that gives the same figures: the counter type only when 0 or more, one
// --class per overridden channel, and 1..1 when no frames were kept.
QString footerText(const FramesEvidence& e) {
    QString command = QStringLiteral("velkor-count --frame-width %1").arg(e.frameWidth);
    if (e.counterType >= 0) command += QStringLiteral(" --counter-type %1").arg(e.counterType);
    for (int32_t c = 1; c <= e.channelCount; ++c)
        if (e.classes[c] >= 0) command += QStringLiteral(" --class %1=%2").arg(c).arg(e.classes[c]);
    const int from = e.kept.empty() ? 1 : e.kept.front().frame;
    const int to = e.kept.empty() ? 1 : e.kept.back().frame;
    command += QStringLiteral(" --from %1 --to %2 --as-counted --explain %3")
                   .arg(from)
                   .arg(to)
                   .arg(pageText(e.fileName));
    return tr("The same figures: %1").arg(command);
}

// The caption and summary come first. The picture fills the rest of the slot, and is at least 10
// points tall even when the text used up the slot.
void drawFrame(QPainter& p, const QRectF& area, const FramesEvidence& e, const KeptFrame& kept) {
    double y = area.top();
    y += drawWrapped(p, left, y, width, checkPageFont(10, true), keptFrameCaption(e, kept));
    y += drawWrapped(p, left, y, width, checkPageFont(9), keptFrameSummary(kept)) + 3;
    const QRectF target(left, y, width, std::max(10.0, area.bottom() - y));
    // One column per line; the height keeps the target's proportions, so the marks' labels keep
    // their shape.
    const int columns = keptFramePictureWidth(kept);
    // The rows follow the target's proportions: 300 columns in a target 600 wide and 200 tall give
    // 100 rows. There are never fewer than 40.
    const int height = std::max(40, int(std::lround(columns * target.height() / target.width())));
    p.drawImage(target, keptFramePicture(kept, counterNamesOf(e), height));
    p.setPen(rule);
    p.drawRect(target);
    p.setPen(Qt::black);
}

}  // namespace

// Ceiling division with at least one page, so evidence without frames still gets a page with its
// header. At 4 frames a page, 9 frames take 3 pages.
int evidencePageCount(int frames) {
    return std::max(1, (frames + evidenceFramesPerPage - 1) / evidenceFramesPerPage);
}

QString keptFrameCaption(const FramesEvidence& e, const KeptFrame& kept) {
    QStringList counters;
    for (int32_t c = 1; c <= e.channelCount; ++c)
        counters << QStringLiteral("%1 %2")
                        .arg(pageText(e.counterNames[size_t(c)]))
                        .arg(kept.counters[c]);
    return frameCaptionText(pageText(e.fileName), kept.frame, pageText(kept.timeText), counters,
                            pageText(kept.totalText));
}

QString keptFrameSummary(const KeptFrame& kept) {
    return frameSummaryText(*endingsOf(kept));
}

void paintFramesEvidencePage(QPainter& p, const FramesEvidence& e, int page) {
    const int pages = evidencePageCount(int(e.kept.size()));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(0, 0, checkPageWidth, checkPageHeight), Qt::white);
    p.setPen(Qt::black);
    const double top = drawHeader(p, e, page, pages);
    const QFont footerFont = checkPageFont(8);
    const double footer = wrappedHeight(footerFont, footerText(e));
    // The frames end 6 points above the footer, whose height is measured before it is drawn.
    const double bottom = checkPageHeight - margin - footer - 6;
    // Every page holds room for as many frames, so the frames have one size throughout.
    const double slot =
        (bottom - top - (evidenceFramesPerPage - 1) * frameGap) / evidenceFramesPerPage;
    // Pages are counted from 0, so page 2 starts at frame index 2 × evidenceFramesPerPage.
    const size_t first = size_t(page) * evidenceFramesPerPage;
    for (size_t i = first; i < std::min(e.kept.size(), first + evidenceFramesPerPage); ++i) {
        const double y = top + double(i - first) * (slot + frameGap);
        drawFrame(p, QRectF(left, y, width, slot), e, e.kept[i]);
    }
    p.setPen(Qt::darkGray);
    // The footer is repeated at the bottom of every page.
    drawWrapped(p, left, checkPageHeight - margin - footer, width, footerFont, footerText(e));
    p.restore();
}

bool paintFramesEvidencePages(QPagedPaintDevice& device, const FramesEvidence& evidence) {
    // A4 portrait with no margins, so the page coordinates start at the paper's corner.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Points on the page, whatever the device's resolution and printable area.
    const double scale =
        std::min(device.width() / checkPageWidth, device.height() / checkPageHeight);
    const int pages = evidencePageCount(int(evidence.kept.size()));
    for (int page = 0; page < pages; ++page) {
        // A new page is needed before every page but the first. A failure ends the painter and
        // reports false.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        // Resetting before scaling keeps the scale from multiplying across pages.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintFramesEvidencePage(painter, evidence, page);
    }
    return painter.end();
}

QByteArray framesEvidencePdf(const FramesEvidence& evidence) {
    // The buffer and writer write into `bytes` and end with this block, before `bytes` is
    // returned. A failed painting returns an empty array, which writeFramesEvidence reports as
    // pages that could not be drawn.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Device pixels at 300 per inch; the painting is scaled back to points, so this sets only
        // the detail of the pictures.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Velkor"));
        writer.setTitle(titleText(evidence));
        if (!paintFramesEvidencePages(writer, evidence)) return {};
    }
    return bytes;
}

}  // namespace velkor
