// The dispute pages: texts from velkor-count's own wording, blocks measured and placed page by
// page.
#include "ui/check/dispute_page.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/fish_classes.h"
#include "settings/recorded_figures.h"
#include "settings/session_report.h"
#include "tools/velkor-count/sweep_output.h"
#include "ui/check/page_look.h"
#include "ui/check/session_check_page.h"
#include "ui/check/session_check_table.h"

namespace velkor {

namespace {

// The printable area lies inside the same margin on every side of the check page, and all blocks
// share its left edge and width.
constexpr double margin = checkPageMargin;
constexpr double left = margin;
constexpr double right = checkPageWidth - margin;
constexpr double width = right - left;
constexpr double top = margin;
constexpr double bottom = checkPageHeight - margin;
constexpr double cellPad = 3;
const QColor rule = checkPageRule;
const QColor headingColour = checkPageHeadingColour;
const QColor headerBand{0xE8, 0xEC, 0xF2};

// Every text goes through the "SessionCheck" translation context.
QString tr(const char* text) {
    return QCoreApplication::translate("SessionCheck", text);
}

QString className(int32_t sizeGroup) {
    const std::string_view name = fishClassName(sizeGroup);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Channels within the content's channel count use their recorded name; any other number gets a
// generic translated label.
QString channelName(const SessionCheckContent& c, int32_t channel) {
    if (channel >= 1 && channel <= c.channelCount) return pageText(c.channels[channel].name);
    return tr("channel %1").arg(channel);
}

// The count is followed by velkor-count's difference wording, e.g. 283 against 300 gives "283
// (-17, -5.7 %)".
QString withDifference(int32_t count, int64_t handCount) {
    return QString::number(count) + " " + pageText(referenceDifference(count, handCount));
}

// A piece of a page: its height and how it is drawn from a given top. `keepWithNext` keeps it
// on the page of the block after it (a heading with its first row).
struct Block {
    // The height must match what draw covers, since the paginator advances by it.
    double height = 0;
    std::function<void(QPainter&, double)> draw;
    bool keepWithNext = false;
};

// The text is wrapped once to the page width, and the lines are captured in the draw lambda so
// that drawing repeats no measuring.
Block textBlock(const QString& text, const QFont& font, const QColor& colour = Qt::black,
                double after = 0) {
    const QStringList lines = wrapToWidth(text, font, width);
    const double line = QFontMetricsF(font).height();
    Block b;
    // The height is the lines times the font's line height, plus the space after: 3 lines of 12
    // with after 3 give 39.
    b.height = lines.size() * line + after;
    b.draw = [lines, font, colour, line](QPainter& p, double y) {
        p.setFont(font);
        p.setPen(colour);
        for (const QString& l : lines) {
            p.drawText(QRectF(left, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, l);
            y += line;
        }
        // The pen goes back to black so later blocks do not inherit the colour.
        p.setPen(Qt::black);
    };
    return b;
}

Block heading(const QString& text) {
    // A heading is kept with the block after it, so it never ends a page alone.
    Block b = textBlock(text, checkPageFont(10, true), headingColour, 3);
    b.keepWithNext = true;
    return b;
}

// The columns of a table: each as wide as its widest text, narrowed in proportion when the
// table is wider than the page; a text that does not fit then wraps.
std::vector<double> columnWidths(const DisputeTableTexts& t, const QFont& head, const QFont& cell) {
    std::vector<double> widths(size_t(t.header.size()), 0);
    for (qsizetype col = 0; col < t.header.size(); ++col) {
        double widest = 0;
        // Header texts are measured word by word because they may wrap at spaces; cell texts are
        // measured whole.
        for (const QString& word : t.header[col].split(' ', Qt::SkipEmptyParts))
            widest = std::max(widest, pageTextWidth(word, head));
        for (const QStringList& row : t.rows)
            widest = std::max(widest, pageTextWidth(row.value(col), cell));
        // Each column gets its widest text plus 1 and the padding on both sides.
        widths[size_t(col)] = widest + 1 + 2 * cellPad;
    }
    double sum = 0;
    for (double w : widths) sum += w;
    if (sum > width) {
        // Too wide a table is scaled down as a whole: widths 300 and 200 on a page width of 400
        // sum to 500 and become 240 and 160.
        for (double& w : widths) w *= width / sum;
        return widths;
    }
    // Room to spare goes to the headers that wrap, in proportion to what they lack.
    std::vector<double> lacking(widths.size(), 0);
    double lack = 0;
    for (size_t col = 0; col < widths.size(); ++col) {
        const double whole = pageTextWidth(t.header[qsizetype(col)], head) + 1 + 2 * cellPad;
        lacking[col] = std::max(0.0, whole - widths[col]);
        lack += lacking[col];
    }
    // The spare width is shared in proportion to what each header lacks for a single line, capped
    // at all it lacks: 40 spare against 80 lacking gives each header half its shortfall.
    const double share = lack > 0 ? std::min(1.0, (width - sum) / lack) : 0;
    for (size_t col = 0; col < widths.size(); ++col) widths[col] += lacking[col] * share;
    return widths;
}

Block tableRow(const QStringList& cells, const std::vector<double>& widths, const QFont& font,
               bool header) {
    const double line = QFontMetricsF(font).height();
    std::vector<QStringList> lines;
    size_t most = 1;
    for (size_t col = 0; col < widths.size(); ++col) {
        // Cells wrap inside their padding, and the row is as tall as its cell with the most lines.
        lines.push_back(wrapToWidth(cells.value(qsizetype(col)), font, widths[col] - 2 * cellPad));
        most = std::max(most, size_t(lines.back().size()));
    }
    Block b;
    // The extra 4 is 2 above the text, from the y + 2 below, and room for the rule under the row.
    b.height = most * line + 4;
    // A header row is kept with the first data row, so it is never left alone at the foot of a
    // page.
    b.keepWithNext = header;
    b.draw = [lines, widths, font, line, header, height = b.height](QPainter& p, double y) {
        double total = 0;
        for (double w : widths) total += w;
        // Only the header row gets the tinted band, across the table's full width.
        if (header) p.fillRect(QRectF(left, y, total, height), headerBand);
        p.setFont(font);
        double x = left;
        for (size_t col = 0; col < widths.size(); ++col) {
            // The first column names the row; the figures stand right, under each other.
            const Qt::Alignment across = col == 0 ? Qt::AlignLeft : Qt::AlignRight;
            double ly = y + 2;
            for (const QString& l : lines[col]) {
                p.drawText(QRectF(x + cellPad, ly, widths[col] - 2 * cellPad, line),
                           across | Qt::AlignVCenter, l);
                ly += line;
            }
            x += widths[col];
        }
        p.setPen(rule);
        // Each row ends with a rule under its cells.
        p.drawLine(QPointF(left, y + height), QPointF(left + total, y + height));
        p.setPen(Qt::black);
    };
    return b;
}

void addTable(std::vector<Block>& blocks, const DisputeTableTexts& t) {
    // Header and body rows use different fonts, and the column widths are measured with both.
    const QFont head = checkPageFont(8, true), cell = checkPageFont(9);
    const std::vector<double> widths = columnWidths(t, head, cell);
    blocks.push_back(tableRow(t.header, widths, head, true));
    for (const QStringList& row : t.rows) blocks.push_back(tableRow(row, widths, cell, false));
}

// A line to sign on for `name`, with lines for the date and the place beside it.
Block signatureBlock(const QString& name) {
    const QFont font = checkPageFont(9);
    const double line = QFontMetricsF(font).height();
    const double gap = 14;
    // The name, date and place lines take 50, 20 and 30 per cent of the width, with the name and
    // date lines shortened by a gap.
    const double nameWidth = width * 0.5 - gap;
    const double dateWidth = width * 0.2 - gap;
    const QStringList nameLines = wrapToWidth(name, font, nameWidth);
    Block b;
    const double space = 30;  // room to sign above the line
    // Above the line there is room to sign, below it the wrapped name, then 10 of space.
    b.height = space + nameLines.size() * line + 10;
    b.draw = [=](QPainter& p, double y) {
        const double under = y + space;
        p.setPen(Qt::black);
        const std::array<std::pair<double, double>, 3> parts{{{left, nameWidth},
                                                              {left + width * 0.5, dateWidth},
                                                              {left + width * 0.7, width * 0.3}}};
        for (const auto& [x, w] : parts) p.drawLine(QPointF(x, under), QPointF(x + w, under));
        p.setFont(font);
        double ly = under + 2;
        for (const QString& l : nameLines) {
            p.drawText(QRectF(left, ly, nameWidth, line), Qt::AlignLeft | Qt::AlignVCenter, l);
            ly += line;
        }
        p.drawText(QRectF(parts[1].first, under + 2, dateWidth, line),
                   Qt::AlignLeft | Qt::AlignVCenter, tr("Date"));
        p.drawText(QRectF(parts[2].first, under + 2, parts[2].second, line),
                   Qt::AlignLeft | Qt::AlignVCenter, tr("Place"));
    };
    return b;
}

// The frame a note is on as the count read it, with its marks: the page's width, the height of
// the page's own strip of the most rejected frame at most.
Block noteFrameBlock(const SessionCheckContent& c, const NoteCheck& n) {
    // A note whose frame is not among the content's kept frames gets a grey line of text instead
    // of a picture.
    const auto kept = c.notedFrames.find(n.frame);
    if (kept == c.notedFrames.end())
        return textBlock(tr("The recording has no frame %1.").arg(n.frame), checkPageFont(9),
                         Qt::darkGray, 4);
    const KeptFrame& frame = kept->second;
    constexpr double stripHeight = 90;
    Block b;
    b.height = stripHeight + 6;
    // The lambda holds references into c, so it has to be drawn while c lives, as it is within
    // paintDisputePages' single call.
    b.draw = [&c, &frame](QPainter& p, double y) {
        const QRectF target(left, y + 2, width, stripHeight);
        // One column per line; the height keeps the page's proportions, so the marks' labels
        // keep their shape.
        const int columns = keptFramePictureWidth(frame);
        // The picture's height follows the target's aspect ratio with at least 40 rows: 1000
        // columns in a target of 500 by 90 give 180.
        const int height =
            std::max(40, int(std::lround(columns * target.height() / target.width())));
        p.drawImage(target, pageFramePicture(c, frame, height));
        p.setPen(rule);
        p.drawRect(target);
        p.setPen(Qt::black);
    };
    return b;
}

// Sections come in the order hand counts, notes, signatures, and a section with nothing in it adds
// no blocks at all.
std::vector<Block> blocksOf(const SessionCheckContent& c) {
    std::vector<Block> blocks;
    const DisputeContent& d = c.dispute;
    const QFont body = checkPageFont(9), bold = checkPageFont(9, true), small = checkPageFont(8);
    if (!d.handCounts.empty()) {
        blocks.push_back(heading(tr("Hand counts")));
        addTable(blocks, handCountTableTexts(c));
        // An empty text block serves as 6 of vertical space between the two tables.
        blocks.push_back(textBlock(QString(), small, Qt::black, 6));
        blocks.push_back(heading(tr("Class sweep against the hand counts")));
        addTable(blocks, sweepTableTexts(c));
        for (const QString& line : sweepNotesTexts(c))
            blocks.push_back(textBlock(line, body, Qt::black));
        blocks.push_back(
            textBlock(tr("The same figures: %1").arg(sweepCommand(c)), small, Qt::darkGray, 10));
    }
    if (!d.notes.empty()) {
        blocks.push_back(heading(tr("Notes on frames")));
        for (const NoteCheck& n : d.notes) {
            Block head = textBlock(noteHeading(c, n), bold);
            head.keepWithNext = true;
            blocks.push_back(head);
            // A long note goes on over pages line by line.
            const QString text = pageText(n.note.text).trimmed();
            const QStringList paragraphs =
                text.isEmpty() ? QStringList{QStringLiteral("-")} : text.split('\n');
            for (const QString& paragraph : paragraphs)
                for (const QString& l : wrapToWidth(paragraph, body, width))
                    blocks.push_back(textBlock(l, body));
            // The heading is kept with the first line and the last line with the frame picture, so
            // neither ends a page alone.
            blocks.back().keepWithNext = true;  // the note's last line stays with its frame
            blocks.push_back(noteFrameBlock(c, n));
            blocks.push_back(textBlock(QString(), small, Qt::black, 4));
        }
    }
    if (!d.signatures.empty()) {
        blocks.push_back(heading(tr("Signatures")));
        // The signatures stand together, on one page where they fit on one.
        for (const std::string& name : d.signatures) {
            blocks.push_back(signatureBlock(pageText(name)));
            blocks.back().keepWithNext = true;
        }
        // The last signature is released so that the chain of kept blocks ends with the
        // signatures.
        blocks.back().keepWithNext = false;
    }
    return blocks;
}

double drawPageTitle(QPainter& p, const SessionCheckContent& c, bool continued) {
    QString title =
        tr("Session check: %1, hand counts, notes and signatures").arg(pageText(c.fileName));
    if (continued) title += tr(" (continued)");
    const Block b = textBlock(title, checkPageFont(13, true), headingColour, 8);
    b.draw(p, top);
    // The y that is returned is the top of the room left under the title.
    return top + b.height;
}

}  // namespace

DisputeTableTexts handCountTableTexts(const SessionCheckContent& c) {
    DisputeTableTexts t;
    t.header = {tr("Channel"), tr("Class counted"), tr("Hand count"),
                tr("Replay (difference to the hand count)"),
                tr("Recorded (difference to the hand count)")};
    for (const HandCountCheck& h : c.dispute.handCounts) {
        // c.channels is indexed by the channel number itself, from 1, as channelName's check
        // assumes.
        const ChannelCheck& k = c.channels[h.channel];
        t.rows.push_back(
            {channelName(c, h.channel), className(k.usedClass), QString::number(h.handCount),
             withDifference(k.replay, h.handCount),
             k.recorded ? withDifference(*k.recorded, h.handCount) : QStringLiteral("-")});
    }
    return t;
}

DisputeTableTexts sweepTableTexts(const SessionCheckContent& c) {
    DisputeTableTexts t;
    t.header << tr("Class");
    for (const HandCountCheck& h : c.dispute.handCounts)
        t.header << tr("%1: replay").arg(channelName(c, h.channel))
                 << tr("%1: difference to the hand count").arg(channelName(c, h.channel));
    // There is one row per class, and each channel's sweep rows are indexed by that class number.
    for (int32_t k = 0; k < fishClassCount; ++k) {
        QStringList row{className(k)};
        for (const HandCountCheck& h : c.dispute.handCounts) {
            const HandCountRow& r = h.sweep.rows[size_t(k)];
            QString marks = r.reportClass ? QStringLiteral("*") : QString();
            if (r.nearest) marks += '<';
            // Marks follow the count after a space, "615 *<" for a class that is both the report's
            // and the nearest.
            row << (QString::number(r.replay) + (marks.isEmpty() ? "" : " " + marks))
                << pageText(referenceDifference(r.replay, h.handCount));
        }
        t.rows.push_back(row);
    }
    return t;
}

QStringList sweepNotesTexts(const SessionCheckContent& c) {
    QStringList lines{tr("* the report's class, < nearest to the reference")};
    for (const HandCountCheck& h : c.dispute.handCounts) {
        const int32_t nearest = h.sweep.nearestClass;
        // The nearest class's own replay count is the one compared with the hand count.
        lines << pageText(referenceLine(c.channels[h.channel].name, h.handCount, nearest,
                                        h.sweep.rows[size_t(nearest)].replay));
    }
    return lines;
}

QString noteHeading(const SessionCheckContent& c, const NoteCheck& n) {
    const QString channel =
        n.note.channel == 0 ? tr("whole frame") : channelName(c, n.note.channel);
    return tr("%1  frame %2  %3").arg(pageText(formatTimeOfDay(n.time))).arg(n.frame).arg(channel);
}

QString sweepCommand(const SessionCheckContent& c) {
    QString command =
        QStringLiteral("velkor-count --class-sweep --frame-width %1").arg(c.frameWidth);
    // The counter type is only added when it is not negative, i.e. when one was chosen.
    if (c.counterType >= 0) command += QStringLiteral(" --counter-type %1").arg(c.counterType);
    for (const HandCountCheck& h : c.dispute.handCounts)
        command += QStringLiteral(" --reference %1=%2").arg(h.channel).arg(h.handCount);
    return command + " " + pageText(c.fileName);
}

// The blocks are drawn top to bottom; a new page is started only when a kept-together run does not
// fit on the page but would fit on a page of its own.
bool paintDisputePages(QPainter& p, const SessionCheckContent& c,
                       const std::function<bool()>& newPage) {
    const std::vector<Block> blocks = blocksOf(c);
    // With nothing to show, no page is started and the call still succeeds.
    if (blocks.empty()) return true;
    if (!newPage()) return false;
    p.fillRect(QRectF(0, 0, checkPageWidth, checkPageHeight), Qt::white);
    double y = drawPageTitle(p, c, false);
    // firstTop is the top of the room under the title on any page, which the fit test below
    // compares with.
    const double firstTop = y;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // A block goes to the next page with those it is kept with, unless they would not fit on
        // a page of their own either.
        double together = 0;
        size_t j = i;
        // The run spans block i and each block after it that is kept with the next, up to and
        // including the first that is not.
        for (; j < blocks.size(); ++j) {
            together += blocks[j].height;
            if (!blocks[j].keepWithNext) break;
        }
        // A run of 50 at y = 700 with bottom 720 starts a new page, unless y is already at the top
        // or the run is taller than a whole page, in which case it is drawn here and overflows.
        if (y + together > bottom && y > firstTop && together <= bottom - firstTop) {
            if (!newPage()) return false;
            p.fillRect(QRectF(0, 0, checkPageWidth, checkPageHeight), Qt::white);
            y = drawPageTitle(p, c, true);
        }
        // Only block i is drawn; the next block's run is measured again, and since it is shorter
        // it fits where block i's run did.
        blocks[i].draw(p, y);
        y += blocks[i].height;
    }
    return true;
}

}  // namespace velkor
