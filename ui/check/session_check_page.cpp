// The session check's page: laid out in points on A4 portrait and drawn with QPainter.
#include "ui/check/session_check_page.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/fish_classes.h"
#include "settings/session_report.h"
#include "ui/chart/chart_axis.h"
#include "ui/chart/chart_painter.h"
#include "ui/check/page_look.h"
#include "ui/check/session_check_table.h"
#include "ui/picture/ending_marks.h"
#include "ui/picture/frame_painter.h"
#include "ui/picture/kept_frame.h"

namespace velkor {

namespace {

// Page geometry in points: the text column runs between equal margins, and every drawer below lays
// out from `left` within `width`.
constexpr double margin = checkPageMargin;
constexpr double left = margin;
constexpr double right = checkPageWidth - margin;
constexpr double width = right - left;
// An opaque ARGB colour, handed to keptFramePicture as the face colour of the strip picture.
constexpr QRgb stripButtonFace = 0xFFD4D0C8;
const QColor rule = checkPageRule;
const QColor headingColour = checkPageHeadingColour;
// Fill of the bands that mark the minutes that differ most; drawChart also reuses it, partly
// transparent, as a veil over narrow bands.
const QColor differBand{0xFF, 0xEC, 0x99};

QString tr(const char* text) {
    return QCoreApplication::translate("SessionCheck", text);
}

QFont pageFont(int pixels, bool bold = false) {
    return checkPageFont(pixels, bold);
}

// `text` in `font` from (x, y) within `width`, broken at spaces where it is wider; returns the
// height it took. A caption never loses a word to the margin.
double drawWrapped(QPainter& p, double x, double y, double width, const QFont& font,
                   const QString& text, Qt::Alignment across = Qt::AlignLeft) {
    // Each wrapped line gets one font-height row, and the height returned is rows times that
    // height; TextDontClip lets a word wider than `width` run past the edge instead of vanishing.
    const double line = QFontMetricsF(font).height();
    const QStringList lines = wrapToWidth(text, font, width);
    p.setFont(font);
    for (const QString& l : lines) {
        p.drawText(QRectF(x, y, width, line), across | Qt::AlignVCenter | Qt::TextDontClip, l);
        y += line;
    }
    return lines.size() * line;
}

QString className(int32_t sizeGroup) {
    const std::string_view name = fishClassName(sizeGroup);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// h:mm:ss of a number of lines, whole seconds.
QString lengthText(int64_t lines) {
    // Integer division drops the partial second, and hours are neither padded nor wrapped at 24:
    // 3725 seconds give "1:02:05" and 90000 seconds give "25:00:00".
    const int64_t seconds = lines / linesPerSecond;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

QString orDash(const QString& s) {
    // Blank or whitespace-only text becomes "-"; anything else is shown trimmed.
    return s.trimmed().isEmpty() ? QStringLiteral("-") : s.trimmed();
}

// "key: value" pairs on one line, the keys bold.
double drawPairs(QPainter& p, double y, const std::vector<std::pair<QString, QString>>& pairs) {
    const QFont plain = pageFont(9), bold = pageFont(9, true);
    const QFontMetricsF fp(plain), fb(bold);
    double x = left;
    for (const auto& [key, value] : pairs) {
        // A pair that would run past the margin starts the next line.
        const double pairWidth = fb.horizontalAdvance(key + ": ") + fp.horizontalAdvance(value);
        // A pair that is already first on its line is never moved down, so it is drawn there
        // however wide it is.
        if (x > left && x + pairWidth > right) {
            x = left;
            y += fp.height() + 2;
        }
        p.setFont(bold);
        p.drawText(QPointF(x, y + fb.ascent()), key + ":");
        x += fb.horizontalAdvance(key + ": ");
        p.setFont(plain);
        // boundingRect measures how many lines the wrapped block takes, up to ten font heights. y
        // then grows by all but the first of them, and x is set to `right` so the next pair starts
        // a new line.
        if (x + fp.horizontalAdvance(value) > right) {
            // Too long for a line of its own (many long channel names): it wraps, as a block.
            const QRectF block(x, y, right - x, 10 * fp.height());
            const QRectF used = p.boundingRect(block, Qt::AlignLeft | Qt::TextWordWrap, value);
            p.drawText(block, Qt::AlignLeft | Qt::TextWordWrap, value);
            y += used.height() - fp.height();
            x = right;
            continue;
        }
        p.drawText(QPointF(x, y + fp.ascent()), value);
        x += fp.horizontalAdvance(value) + 14;
    }
    return y + fp.height() + 2;
}

double drawHeading(QPainter& p, double y, const QString& text) {
    const QFont f = pageFont(10, true);
    p.setFont(f);
    p.setPen(headingColour);
    p.drawText(QPointF(left, y + QFontMetricsF(f).ascent()), text);
    // The pen goes back to black so that text drawn after a heading is not in the heading colour.
    p.setPen(Qt::black);
    return y + QFontMetricsF(f).height() + 2;
}

QString settingsText(const SessionCheckContent& c) {
    QStringList overridden;
    for (int32_t ch = 1; ch <= c.channelCount; ++ch) {
        const ChannelCheck& k = c.channels[ch];
        if (k.usedClass != k.reportClass)
            overridden << tr("%1 counted as %2 (report: %3)")
                              .arg(pageText(k.name), className(k.usedClass),
                                   className(k.reportClass));
    }
    QString text = overridden.isEmpty() ? tr("the session report's size classes")
                                        : tr("overridden: ") + overridden.join(", ");
    // Only counter type 5 is described as overload correction on; every other value, -1 included,
    // is described as off.
    text += c.counterType == 5 ? tr("; overload correction on") : tr("; no overload correction");
    return text;
}

// The header is the title, the pairs and a grey rule; it returns y 8 points below the bottom of
// the last pair line, 6 points under the rule.
double drawHeader(QPainter& p, double y, const SessionCheckContent& c) {
    const QFont title = pageFont(15, true);
    p.setFont(title);
    p.setPen(headingColour);
    const QFontMetricsF ft(title);
    const QFont small = pageFont(8);
    const QString made = tr("Velkor %1").arg(pageText(c.version));
    // The version's width plus 10 points is kept free to the right of the title, and the version
    // is drawn bottom-aligned within the first title line's height, beside that line.
    const double madeWidth = QFontMetricsF(small).horizontalAdvance(made) + 1;
    // A long file name wraps short of the version.
    const double titleHeight = drawWrapped(p, left, y, width - madeWidth - 10, title,
                                           tr("Session check: %1").arg(pageText(c.fileName)));
    p.setFont(small);
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(left, y, width, ft.height()), Qt::AlignRight | Qt::AlignBottom, made);
    p.setPen(Qt::black);
    y += titleHeight + 4;

    // The same floor of both day numbers means the same calendar day; a session past midnight gets
    // the end's date in front of its time.
    const bool sameDay = std::floor(c.start) == std::floor(c.end);
    y = drawPairs(p, y,
                  {{tr("Tank"), orDash(pageText(c.tank))},
                   {tr("Generation"), orDash(pageText(c.generation))},
                   {tr("Date"), pageText(formatDayNumberDate(c.start))},
                   {tr("Start"), pageText(formatTimeOfDay(c.start))},
                   {tr("End"), sameDay ? pageText(formatTimeOfDay(c.end))
                                       : pageText(formatDayNumberDate(c.end)) + " " +
                                             pageText(formatTimeOfDay(c.end))}});
    y = drawPairs(p, y,
                  {{tr("Length"), lengthText(c.lines)},
                   {tr("Counter width"), tr("%1 mm").arg(c.counterWidthMm)},
                   {tr("Frame width"), tr("%1 lines").arg(c.frameWidth)},
                   {tr("Frames"), QString::number(c.frames)},
                   {tr("Lines"), QString::number(c.lines)},
                   {tr("Damaged lines"), QString::number(c.damagedLines)}});
    QStringList channels;
    for (int32_t ch = 1; ch <= c.channelCount; ++ch)
        channels << QStringLiteral("%1 (%2)").arg(pageText(c.channels[ch].name),
                                                  className(c.channels[ch].usedClass));
    y = drawPairs(p, y, {{tr("Channels"), channels.join(", ")}});
    y = drawPairs(p, y, {{tr("Settings"), settingsText(c)}});
    p.setPen(rule);
    p.drawLine(QPointF(left, y + 2), QPointF(right, y + 2));
    p.setPen(Qt::black);
    return y + 8;
}

// layOutCheckTable turns the texts into one or more tables; each gets a shaded heading band, its
// cells, and a grey rule under every row.
double drawTable(QPainter& p, double y, const SessionCheckContent& c) {
    y = drawHeading(p, y, tr("Totals and verdicts of the whole session"));
    const CheckTableLayout layout = layOutCheckTable(checkTableTexts(c), left, y, width);
    for (const CheckTable& table : layout.tables) {
        p.fillRect(table.headingBand, QColor(0xE8, 0xEC, 0xF2));
        for (const CheckTableCell& cell : table.cells) {
            p.setFont(cell.font);
            const double line = QFontMetricsF(cell.font).height();
            // The cell's lines as a block, centred in its height.
            double ly = cell.text.center().y() - cell.lines.size() * line / 2;
            for (const QString& text : cell.lines) {
                p.drawText(QRectF(cell.text.left(), ly, cell.text.width(), line),
                           (cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                               Qt::TextDontClip,
                           text);
                ly += line;
            }
        }
        p.setPen(rule);
        for (double rowBottom : table.rowBottoms)
            p.drawLine(QPointF(table.bounds.left(), rowBottom),
                       QPointF(table.bounds.right(), rowBottom));
        p.setPen(Qt::black);
    }
    y = layout.bottom + 2;
    p.setPen(Qt::darkGray);
    y += drawWrapped(p, left, y, width, pageFont(8),
                     tr("Difference: (replay - recorded) / recorded. Verdicts: every object that "
                        "ended, by the first limit it failed; pieces: parts of split objects."));
    p.setPen(Qt::black);
    return y + 8;
}

// chartTimeSpan is given the session's start and end and the time of every point of both curves;
// the vertical maximum is taken over both curves too.
ChartContent chartOf(const SessionCheckContent& c, int32_t channel) {
    const ChannelCheck& k = c.channels[channel];
    ChartContent chart;
    chart.recorded = curveOnAxis(k.recordedCurve, c.start);
    chart.replay = curveOnAxis(k.replayCurve, c.start);
    std::vector<double> times;
    for (const QPointF& p : chart.recorded) times.push_back(p.x());
    for (const QPointF& p : chart.replay) times.push_back(p.x());
    const TimeSpan span = chartTimeSpan(c.start, c.end, times);
    chart.first = span.first;
    chart.last = span.last;
    chart.verticalMaximum = curvesMaximum(chart.recorded, chart.replay);
    // The channel's name stands over the chart (drawChart), where a long one does not narrow
    // the plot.
    return chart;
}

// A share of 0.5 with 20 counted adds " (last 30 s only, replay scaled to 40.0 a minute)"; whole
// minutes get no suffix.
QString minuteText(const MinuteDifference& m) {
    QString text = QStringLiteral("%1 replay %2, recorded %3")
                       .arg(pageText(formatTimeOfDay(m.start)))
                       .arg(m.replay)
                       .arg(m.recorded, 0, 'f', 1);
    // The session's last minute may be short: its count is compared as a rate.
    if (m.share < 1)
        text += tr(" (last %1 s only, replay scaled to %2 a minute)")
                    .arg(std::lround(m.share * 60))
                    .arg(m.replay / m.share, 0, 'f', 1);
    return text;
}

// The cell is split from top to bottom into the title, a rank row (only when there are minutes to
// mark), the chart and the note; the note's height is measured first, so the chart gets what
// remains.
void drawChart(QPainter& p, const QRectF& area, const SessionCheckContent& c, int32_t channel) {
    const QFont font = pageFont(8);
    const QFontMetricsF fm(font);
    const ChannelCheck& k = c.channels[channel];
    QStringList notes;
    for (size_t i = 0; i < k.mostDifferent.size(); ++i)
        notes << QStringLiteral("%1) %2").arg(i + 1).arg(minuteText(k.mostDifferent[i]));
    const QString note = notes.isEmpty() ? tr("No minute to compare with the recorded curve.")
                                         : tr("Differ most: ") + notes.join("; ");
    // The title and the note wrap rather than lose a word.
    const double noteHeight = wrapToWidth(note, font, area.width()).size() * fm.height() + 2;
    const QFont titleFont = pageFont(9, true);
    const double titleHeight = drawWrapped(
        p, area.left(), area.top(), area.width(), titleFont,
        pageText(c.channels[channel].name) + "  " + className(c.channels[channel].usedClass));
    // A row for the ranks of the minutes that differ most, above the plot and so clear of the
    // curves.
    const double rankRow = k.mostDifferent.empty() ? 0 : fm.height();
    const QRectF chartArea(area.left(), area.top() + titleHeight + 2 + rankRow, area.width(),
                           area.height() - noteHeight - titleHeight - 2 - rankRow);
    const ChartContent chart = chartOf(c, channel);
    p.setFont(font);

    // The minutes that differ most: a band over the plot, its rank above it.
    const QRectF plot = chartLayout(chartArea, chart, font).plot;
    struct Rank {
        double x0, x1;
        QString text;
    };
    std::vector<Rank> ranks;
    p.save();
    // Bands are clipped to the plot, so a minute outside the axis' span draws nothing there.
    p.setClipRect(plot);
    for (size_t i = 0; i < k.mostDifferent.size(); ++i) {
        const MinuteDifference& m = k.mostDifferent[i];
        double x0 = columnOfTime(m.start, chart.first, chart.last, plot.left(), plot.width());
        double x1 = columnOfTime(m.start + m.share / 1440, chart.first, chart.last, plot.left(),
                                 plot.width());
        // A minute spans share/1440 of a day on the axis; a band narrower than 3 points is widened
        // to 3 points around its middle so it stays visible.
        if (x1 - x0 < 3) {
            const double mid = (x0 + x1) / 2;
            x0 = mid - 1.5;
            x1 = mid + 1.5;
        }
        p.fillRect(QRectF(QPointF(x0, plot.top()), QPointF(x1, plot.bottom())), differBand);
        ranks.push_back({x0, x1, QString::number(i + 1)});
    }
    p.restore();
    // The ranks from left to right, each pushed clear of the one before.
    std::sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) { return a.x0 < b.x0; });
    // Labels are placed from left to right, each centred over its band but starting no further
    // left than 3 points past the previous label's end; the first may start 2 points left of the
    // plot.
    double free = plot.left() - 2;
    const double rankTop = plot.top() - fm.height() - 1;
    std::vector<double> at;
    for (const Rank& r : ranks) {
        const double w = fm.horizontalAdvance(r.text) + 1;
        double x = std::max((r.x0 + r.x1) / 2 - w / 2, free);
        at.push_back(x);
        free = x + w + 3;
    }
    // Pushed past the plot's right end: the row moves back left as a whole.
    const double over = free - 3 - (plot.right() + 2);
    p.setPen(Qt::black);
    for (size_t i = 0; i < ranks.size(); ++i) {
        const double x = at[i] - std::max(0.0, over);
        const double w = fm.horizontalAdvance(ranks[i].text) + 1;
        p.drawText(QRectF(x, rankTop, w, fm.height()), Qt::AlignCenter | Qt::TextDontClip,
                   ranks[i].text);
    }
    // The curves over the bands; a narrow band, which a high recorded curve would hide, again
    // faintly over them.
    paintThroughputChart(p, chartArea, chart);
    p.save();
    p.setClipRect(plot);
    QColor veil = differBand;
    veil.setAlpha(150);
    // The threshold is 8 points wide, and an alpha of 150 out of 255 keeps the curves visible
    // through the veil.
    for (const Rank& r : ranks)
        if (r.x1 - r.x0 < 8)
            p.fillRect(QRectF(QPointF(r.x0, plot.top()), QPointF(r.x1, plot.bottom())), veil);
    p.restore();
    p.setPen(Qt::darkGray);
    // The note is drawn at the bottom of the cell, in the height reserved for it before the chart
    // was laid out.
    drawWrapped(p, area.left(), area.bottom() - noteHeight + 2, area.width(), font, note);
    p.setPen(Qt::black);
}

void drawCharts(QPainter& p, const QRectF& area, const SessionCheckContent& c) {
    // One or two channels stack in one column, while three or four sit in two columns of two rows,
    // and with three the fourth cell stays empty; cell i holds channel i+1, filled row by row.
    const int n = std::clamp(c.channelCount, 1, 4);
    const int columns = n > 2 ? 2 : 1;
    const int rows = (n + columns - 1) / columns;
    const double gap = 10;
    const double w = (area.width() - (columns - 1) * gap) / columns;
    const double h = (area.height() - (rows - 1) * gap) / rows;
    for (int i = 0; i < n; ++i) {
        const QRectF cell(area.left() + (i % columns) * (w + gap),
                          area.top() + (i / columns) * (h + gap), w, h);
        drawChart(p, cell, c, i + 1);
    }
}

void drawStrip(QPainter& p, const QRectF& area, const SessionCheckContent& c) {
    double y = drawHeading(p, area.top(), tr("The frame with the most rejected objects"));
    const QFont font = pageFont(9);
    const QFontMetricsF fm(font);
    p.setFont(font);
    const RejectedFrame& s = c.strip;
    // A strip at frame 0 gets only a line of text, with no caption and no picture.
    if (s.frame == 0) {
        p.drawText(QPointF(left, y + fm.ascent()), tr("No object was rejected in this session."));
        return;
    }
    const QString caption = tr("Frame %1 of %2 at %3 (lines %4 to %5): %6")
                                .arg(s.frame)
                                .arg(c.frames)
                                .arg(pageText(formatTimeOfDay(s.time)))
                                .arg(s.firstLine)
                                .arg(s.firstLine + s.columns - 1)
                                .arg(frameSummaryText(*endingsOf(s)));
    y += drawWrapped(p, left, y, width, font, caption) + 3;
    const QRectF target(left, y, width, area.bottom() - y);
    // One column per line; the height keeps the page's proportions, so the marks' labels keep
    // their shape.
    const int columns = keptFramePictureWidth(s);
    // The picture has one column per line and as many rows as keep the target's proportions, at
    // least 40: 1000 columns into a target 500 points wide and 150 high give 300 rows.
    const int height = std::max(40, int(std::lround(columns * target.height() / target.width())));
    const QImage picture = rejectedFramePicture(c, height);
    p.drawImage(target, picture);
    p.setPen(rule);
    p.drawRect(target);
    p.setPen(Qt::black);
}

// --counter-type appears only for a counter type of 0 or more, and --class only for channels whose
// used class differs from the report's, written as channel=class, for example " --class 2=5".
QString footerCommand(const SessionCheckContent& c) {
    QString command = QStringLiteral("velkor-count --frame-width %1").arg(c.frameWidth);
    if (c.counterType >= 0) command += QStringLiteral(" --counter-type %1").arg(c.counterType);
    for (int32_t ch = 1; ch <= c.channelCount; ++ch)
        if (c.channels[ch].usedClass != c.channels[ch].reportClass)
            command += QStringLiteral(" --class %1=%2").arg(ch).arg(c.channels[ch].usedClass);
    command += " " + pageText(c.fileName);
    return command;
}

QString footerText(const SessionCheckContent& c) {
    return tr("The same figures: %1 --explain").arg(footerCommand(c));
}

// Used both when drawing the footer and when paintSessionCheck reserves room above it, so the
// reserved height and the drawn one come from the same wrapped lines.
double footerHeight(const SessionCheckContent& c) {
    const QFont font = pageFont(8);
    return wrapToWidth(footerText(c), font, width).size() * QFontMetricsF(font).height();
}

void drawFooter(QPainter& p, const SessionCheckContent& c) {
    const QFont font = pageFont(8);
    p.setPen(Qt::darkGray);
    const double height = footerHeight(c);
    // The footer is bottom-aligned: its last line ends at the bottom margin.
    drawWrapped(p, left, checkPageHeight - margin - height, width, font, footerText(c));
    p.setPen(Qt::black);
}

}  // namespace

QImage rejectedFramePicture(const SessionCheckContent& c, int height) {
    return pageFramePicture(c, c.strip, height);
}

// Entry 0 of the names stays empty; channels 1 to 4 are all named, whatever channelCount is.
QImage pageFramePicture(const SessionCheckContent& c, const KeptFrame& kept, int height) {
    std::array<QString, 5> names;
    for (int32_t ch = 1; ch <= 4; ++ch) names[size_t(ch)] = pageText(c.channels[ch].name);
    // The page has always drawn the labels without regard to the dividers.
    return keptFramePicture(kept, names, height, {stripButtonFace, false});
}

// The page is laid out from both ends: header, table and the charts' heading go down from the top
// margin, footer and strip go up from the bottom margin, and the charts take what is between. save
// and restore keep the caller's painter state.
void paintSessionCheck(QPainter& p, const SessionCheckContent& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(0, 0, checkPageWidth, checkPageHeight), Qt::white);
    p.setPen(Qt::black);
    double y = drawHeader(p, margin, c);
    y = drawTable(p, y, c);
    y = drawHeading(p, y,
                    tr("Throughput in fish per minute, the minutes that differ most in yellow"));
    const double footer = footerHeight(c) + 4;
    // The frame gives up height, down to a floor, where a large table leaves the charts short.
    const int chartRows = c.channelCount == 1 ? 1 : 2;
    // Minimum chart height: one row of 140 points for one channel, otherwise two rows and a
    // 10-point gap, 290 points.
    const double charts = chartRows * 140 + (chartRows - 1) * 10;
    // A session without a rejected object says so in a line; its charts take the room.
    const double stripHeight =
        c.strip.frame == 0
            ? 32.0
            : std::clamp(checkPageHeight - margin - footer - (y + 2) - 14 - charts, 110.0, 175.0);
    const double stripTop = checkPageHeight - margin - footer - stripHeight;
    // The charts start 2 points under their heading and stop 14 points above the strip.
    drawCharts(p, QRectF(left, y + 2, width, stripTop - y - 14), c);
    drawStrip(p, QRectF(left, stripTop, width, stripHeight), c);
    drawFooter(p, c);
    p.restore();
}

}  // namespace velkor
