// What the Notes dock shows of the notes on frames: per note its time, its frame at the window's
// frame width, its channel and its text, ordered through the session. Plain functions of the notes
// and the session, so that the table and its tests share one calculation.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "settings/session_notes.h"

namespace velkor {

struct FrameNoteRow {
    size_t index = 0;   // the note's position in SessionNotes::notes
    int64_t frame = 1;  // the frame of frameWidth lines that holds the note's line
    QString time;       // "hh:mm:ss" of the note's line
    QString channel;    // "whole frame" or "Channel N"
    QString text;
};

// "hh:mm:ss" of line `line` of a session that started at `sessionStart` (a day number), as the
// window's time read-out shows the time of a frame's first line.
QString timeOfNoteLine(double sessionStart, int64_t line);

// "whole frame" for 0, "Channel N" for channel N.
QString noteChannelText(int32_t channel);

// The notes as rows, in the order of their lines (notes on the same line in the order they were
// added). Raises std::invalid_argument for a width below 1.
std::vector<FrameNoteRow> frameNoteRows(const SessionNotes& notes, double sessionStart,
                                        int32_t frameWidth);

}  // namespace velkor
