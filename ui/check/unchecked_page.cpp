// The page of the recordings left out of a session check.
#include "ui/check/unchecked_page.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include "ui/check/page_look.h"
#include "ui/check/session_check_page.h"
#include "ui/check/session_check_table.h"

namespace velkor {

namespace {

// The text column between the two page margins; each line below is wrapped to it.
constexpr double margin = checkPageMargin;
constexpr double width = checkPageWidth - 2 * margin;

QString tr(const char* text) {
    return QCoreApplication::translate("SessionCheck", text);
}

// Wraps `text` to the column less `indent` and draws one line per font height from `y` down. It
// returns the y just below the last line, so calls can be chained one under another.
double drawLines(QPainter& p, double y, const QString& text, const QFont& font, double indent) {
    const double line = QFontMetricsF(font).height();
    p.setFont(font);
    for (const QString& l : wrapToWidth(text, font, width - indent)) {
        p.drawText(QRectF(margin + indent, y, width - indent, line),
                   Qt::AlignLeft | Qt::AlignVCenter, l);
        y += line;
    }
    return y;
}

}  // namespace

void paintUncheckedPage(QPainter& p, const std::vector<UncheckedRecording>& unchecked) {
    p.save();
    p.fillRect(QRectF(0, 0, checkPageWidth, checkPageHeight), Qt::white);
    p.setPen(QColor(0x20, 0x30, 0x50));
    // The heading is drawn in dark blue across the full column, with 8 points of space before the
    // list.
    double y = drawLines(p, margin, tr("Recordings without a page: they could not be counted"),
                         checkPageFont(13, true), 0) +
               8;
    p.setPen(Qt::black);
    const QFont bold = checkPageFont(9, true), plain = checkPageFont(9);
    for (size_t i = 0; i < unchecked.size(); ++i) {
        // Past the page's end the rest is left off with a count; the messages name every one.
        if (y > checkPageHeight - margin - 4 * QFontMetricsF(plain).height()) {
            // The list stops once fewer than four plain line heights remain above the bottom
            // margin, which leaves room for this closing line. The count is of the entries not
            // drawn: with 10 recordings stopped at i = 3, it says "and 7 more".
            drawLines(p, y,
                      tr("and %1 more, named in the program's messages").arg(unchecked.size() - i),
                      plain, 0);
            break;
        }
        // Each entry is its name in bold, then its problem in plain text indented 12 points, then
        // 4 points of space.
        y = drawLines(p, y, pageText(unchecked[i].recording), bold, 0);
        y = drawLines(p, y, pageText(unchecked[i].problem), plain, 12) + 4;
    }
    // Pen and font go back to what the caller had set before the save.
    p.restore();
}

}  // namespace velkor
