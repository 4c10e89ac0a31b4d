// Writing a class sweep.
#include "tools/velkor-count/sweep_output.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "tools/velkor-count/display_width.h"
#include "tools/velkor-count/json_text.h"
#include "tools/velkor-count/sweep_findings.h"

namespace velkor {
namespace {

// At most this many verdict moves are shown for each cell, in both the table and the JSON.
constexpr size_t movesShown = 2;

std::array<int32_t, fishClassCount> totalsOf(const ClassSweep& sweep, int32_t c) {
    std::array<int32_t, fishClassCount> totals{};
    for (int32_t k = 0; k < fishClassCount; ++k) totals[k] = sweep.cells[c][k].total;
    return totals;
}

// A negative reference means the channel has none. The -1 returned then suppresses the "<" mark,
// the reference line and the JSON reference object.
int32_t nearestOf(const ClassSweep& sweep, const GivenPerChannel& references, int32_t c) {
    return references[c] < 0
               ? -1
               : nearestClass(totalsOf(sweep, c), references[c], sweep.reportClass[c]);
}

// Compares cell k's verdict counts with those of the report's class for the same channel, so the
// report class's own cell shows no moves.
std::vector<VerdictMove> movesOf(const ClassSweep& sweep, int32_t c, int32_t k) {
    return movedMost(sweep.cells[c][sweep.reportClass[c]].verdicts, sweep.cells[c][k].verdicts,
                     movesShown);
}

// Each move reads as its verdict text followed by "from → to", and moves are joined with ", ".
std::string movesText(const std::vector<VerdictMove>& moves) {
    std::string text;
    for (const VerdictMove& m : moves) {
        if (!text.empty()) text += ", ";
        text += std::string(verdictText(m.verdict)) + " " + std::to_string(m.from) + " → " +
                std::to_string(m.to);
    }
    return text;
}

// The last column is padded on the right, so trailing spaces are removed before the newline.
std::string trimmedLine(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

std::string channelClassText(int32_t k) {
    return std::string(fishClassName(k));
}

}  // namespace

// Negative differences get their "-" from to_string and only positive ones get "+"; a difference
// of 0 reads "(0". For example, total 105 against reference 100 gives "(+5, " plus the formatted
// percentage plus ")", or just "(+5)" when formatDifference returns nothing.
std::string referenceDifference(int32_t total, int64_t reference) {
    const int64_t d = total - reference;
    const std::string percent =
        formatDifference(differencePercent(total, static_cast<int32_t>(reference)));
    std::string text = d > 0 ? "(+" : "(";
    text += std::to_string(d);
    if (!percent.empty()) text += ", " + percent;
    return text + ")";
}

std::string referenceLine(const std::string& name, int64_t reference, int32_t nearest,
                          int32_t total) {
    return name + ": reference " + std::to_string(reference) + ", nearest " +
           channelClassText(nearest) + " with " + std::to_string(total) + " " +
           referenceDifference(total, reference);
}

// Works in two passes. The first builds every cell's text and widens each channel's three columns
// to their widest cell. The second pads the names, headings and rows to those widths. The starting
// widths of 9, 10 and 10 match the display widths of "Replay   ", "Difference" and "Moved most".
std::string sweepTable(const ClassSweep& sweep, const GivenPerChannel& references) {
    const int32_t channels = sweep.channels;
    struct Column {
        std::array<std::string, fishClassCount> count, difference, moved;
        size_t countWidth = 9, differenceWidth = 10, movedWidth = 10;
    };
    ChannelArray<Column> columns{};
    bool anyReference = false;
    for (int32_t c = 1; c <= channels; ++c) {
        Column& col = columns[c];
        const int32_t nearest = nearestOf(sweep, references, c);
        anyReference = anyReference || nearest >= 0;
        for (int32_t k = 0; k < fishClassCount; ++k) {
            const int32_t total = sweep.cells[c][k].total;
            // Marks are padded to two places so counts line up whether a class has no mark, "*",
            // "<" or "*<".
            std::string marks = k == sweep.reportClass[c] ? "*" : "";
            if (k == nearest) marks += "<";
            col.count[k] = std::to_string(total) + " " + padRight(marks, 2);
            const std::string difference =
                formatDifference(differencePercent(total, sweep.recorded.sessionTotals[c]));
            // A dash stands in when formatDifference gives no text.
            col.difference[k] = difference.empty() ? "-" : difference;
            col.moved[k] = movesText(movesOf(sweep, c, k));
            col.countWidth = std::max(col.countWidth, displayWidth(col.count[k]));
            col.differenceWidth = std::max(col.differenceWidth, displayWidth(col.difference[k]));
            col.movedWidth = std::max(col.movedWidth, displayWidth(col.moved[k]));
        }
    }
    const size_t classWidth = 6;
    std::string names = "  " + padRight("Class", classWidth);
    std::string heading = "  " + std::string(classWidth, ' ');
    for (int32_t c = 1; c <= channels; ++c) {
        Column& col = columns[c];
        // A name wider than its channel's columns widens the last of them, so that the next
        // channel's name still stands over its own columns.
        const size_t name = displayWidth(sweep.names[c]);
        // A channel's block is its three columns plus two gaps of two spaces, for example
        // 9+2+10+2+10 = 33. A name 40 wide adds 7 to the moved column.
        size_t width = col.countWidth + 2 + col.differenceWidth + 2 + col.movedWidth;
        if (name > width) {
            col.movedWidth += name - width;
            width = name;
        }
        names += "  " + padRight(sweep.names[c], width);
        heading += "  " + padLeft("Replay   ", col.countWidth) + "  " +
                   padLeft("Difference", col.differenceWidth) + "  " +
                   padRight("Moved most", col.movedWidth);
    }
    // Lines are trimmed and then joined. The recording name comes first, then the channel names,
    // then the column headings, followed by one row per class.
    std::string table = sweep.recording + "\n" + trimmedLine(names) + trimmedLine(heading);
    for (int32_t k = 0; k < fishClassCount; ++k) {
        std::string row = "  " + padRight(channelClassText(k), classWidth);
        for (int32_t c = 1; c <= channels; ++c) {
            const Column& col = columns[c];
            row += "  " + padLeft(col.count[k], col.countWidth) + "  " +
                   padLeft(col.difference[k], col.differenceWidth) + "  " +
                   padRight(col.moved[k], col.movedWidth);
        }
        table += trimmedLine(row);
    }
    // The legend mentions "<" only when at least one channel has a reference.
    table += anyReference ? "  * the report's class, < nearest to the reference\n"
                          : "  * the report's class\n";
    for (int32_t c = 1; c <= channels; ++c) {
        const int32_t nearest = nearestOf(sweep, references, c);
        if (nearest < 0) continue;
        const int32_t total = sweep.cells[c][nearest].total;
        table += "  " + referenceLine(sweep.names[c], references[c], nearest, total) + "\n";
    }
    // The footer shows the counter type only when it is not -1.
    table += "  " + std::to_string(sweep.lines) + " lines, " + recordingDuration(sweep.lines) +
             ", " + std::to_string(sweep.frames) + " frames of " +
             std::to_string(sweep.frameWidth) + " lines";
    if (sweep.counterType != -1) table += ", counter type " + std::to_string(sweep.counterType);
    return table + "\n";
}

// Builds the JSON by string concatenation. Names go through jsonQuoted, and a missing recorded
// total or percentage is written as null. Unlike the table, counterType is always included, even
// when it is -1.
std::string sweepJson(const ClassSweep& sweep, const GivenPerChannel& references) {
    auto optionalNumber = [](const std::optional<int32_t>& v) {
        return v ? std::to_string(*v) : std::string("null");
    };
    auto percent = [](const std::optional<double>& p) {
        return p ? formatPerCentNumber(p) : std::string("null");
    };
    std::string j = "{\"sweep\": {\"recording\": " + jsonQuoted(sweep.recording) +
                    ", \"lines\": " + std::to_string(sweep.lines) +
                    ", \"frames\": " + std::to_string(sweep.frames) +
                    ", \"frameWidth\": " + std::to_string(sweep.frameWidth) +
                    ", \"counterType\": " + std::to_string(sweep.counterType) +
                    ", \"damagedLines\": " + std::to_string(sweep.damagedLines) +
                    ", \"channels\": [";
    for (int32_t c = 1; c <= sweep.channels; ++c) {
        const std::optional<int32_t> recorded = sweep.recorded.sessionTotals[c];
        j += (c > 1 ? ", " : "");
        j += "{\"channel\": " + std::to_string(c) + ", \"name\": " + jsonQuoted(sweep.names[c]) +
             ", \"reportClass\": " + std::to_string(sweep.reportClass[c]) +
             ", \"recorded\": " + optionalNumber(recorded) + ", \"classes\": [";
        for (int32_t k = 0; k < fishClassCount; ++k) {
            const SweepCell& cell = sweep.cells[c][k];
            j += (k > 0 ? ", " : "");
            j += "{\"class\": " + std::to_string(k) +
                 ", \"name\": " + jsonQuoted(fishClassName(k)) +
                 ", \"total\": " + std::to_string(cell.total) +
                 ", \"difference\": " + percent(differencePercent(cell.total, recorded)) +
                 ", \"verdicts\": {";
            // The verdicts object has one key for each ending verdict from 0 to
            // endingVerdictCount-1, keyed by the verdict's text.
            for (int v = 0; v < endingVerdictCount; ++v) {
                j += (v > 0 ? ", " : "");
                j += jsonQuoted(verdictText(static_cast<EndingVerdict>(v))) + ": " +
                     std::to_string(cell.verdicts[v]);
            }
            j += "}, \"moved\": [";
            const std::vector<VerdictMove> moves = movesOf(sweep, c, k);
            for (size_t m = 0; m < moves.size(); ++m) {
                j += (m > 0 ? ", " : "");
                j += "{\"verdict\": " + jsonQuoted(verdictText(moves[m].verdict)) +
                     ", \"from\": " + std::to_string(moves[m].from) +
                     ", \"to\": " + std::to_string(moves[m].to) + "}";
            }
            j += "]}";
        }
        j += "]";
        // The reference object appears only for channels with a reference. Its difference is total
        // minus reference, computed in 64 bits.
        const int32_t nearest = nearestOf(sweep, references, c);
        if (nearest >= 0) {
            const int32_t total = sweep.cells[c][nearest].total;
            j += ", \"reference\": {\"count\": " + std::to_string(references[c]) +
                 ", \"nearest\": " + std::to_string(nearest) +
                 ", \"total\": " + std::to_string(total) +
                 ", \"difference\": " + std::to_string(total - references[c]) +
                 ", \"differencePercent\": " +
                 percent(differencePercent(total, static_cast<int32_t>(references[c]))) + "}";
        }
        j += "}";
    }
    // Closes the channels array, the sweep object and the outer object.
    return j + "]}}\n";
}

}  // namespace velkor
