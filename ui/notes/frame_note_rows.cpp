// The rows of the Notes dock.
#include "ui/notes/frame_note_rows.h"

#include <QCoreApplication>
#include <algorithm>

#include "io/counter_constants.h"
#include "settings/session_report.h"

namespace velkor {

QString timeOfNoteLine(double sessionStart, int64_t line) {
    // The sum is made as the engine makes its frame's time, so that a note made at a frame shows
    // the same second as the window's time read-out did.
    constexpr long double lineRate = linesPerSecond;
    const long double time = static_cast<long double>(sessionStart) +
                             static_cast<long double>(line) / lineRate / 3600 / 24;
    return QString::fromStdString(formatTimeOfDay(static_cast<double>(time)));
}

QString noteChannelText(int32_t channel) {
    return channel == 0 ? QCoreApplication::translate("FrameNotes", "whole frame")
                        : QCoreApplication::translate("FrameNotes", "Channel %1").arg(channel);
}

std::vector<FrameNoteRow> frameNoteRows(const SessionNotes& notes, double sessionStart,
                                        int32_t frameWidth) {
    std::vector<FrameNoteRow> rows;
    rows.reserve(notes.notes.size());
    for (size_t i = 0; i < notes.notes.size(); ++i) {
        const FrameNote& note = notes.notes[i];
        rows.push_back({i, frameOfNoteLine(note.line, frameWidth),
                        timeOfNoteLine(sessionStart, note.line), noteChannelText(note.channel),
                        QString::fromStdString(note.text)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [&notes](const FrameNoteRow& a, const FrameNoteRow& b) {
                         return notes.notes[a.index].line < notes.notes[b.index].line;
                     });
    return rows;
}

}  // namespace velkor
