// The session check's pages for a disputed count, after the session's own page: the hand counts
// with the replay's and the recorded figure's differences to them, the class sweep of those
// channels against them, the notes on frames and the lines to sign on. Laid out as blocks that
// start a new page where the one before is full, each text wrapped to its room.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ui/check/session_check_content.h"

class QPainter;

namespace velkor {

// A table's texts: a header row and rows of as many cells.
struct DisputeTableTexts {
    QStringList header;
    std::vector<QStringList> rows;
};

// Channel, class counted, hand count, replay and recorded with their differences to the hand
// count as velkor-count --reference words them ("615 (-15, -2.4 %)"), a row per hand count.
DisputeTableTexts handCountTableTexts(const SessionCheckContent& content);
// Class, then per channel with a hand count its count ("615 *<": the report's class, the nearest)
// and its difference to the hand count; a row per class 0..9.
DisputeTableTexts sweepTableTexts(const SessionCheckContent& content);
// The lines under the sweep table: what the marks mean and, per channel, the class nearest to its
// hand count in velkor-count's words.
QStringList sweepNotesTexts(const SessionCheckContent& content);
// A note's heading: "12:00:05  frame 41  Channel A" ("whole frame" for channel 0).
QString noteHeading(const SessionCheckContent& content, const NoteCheck& note);
// The velkor-count command that prints the sweep's figures.
QString sweepCommand(const SessionCheckContent& content);

// Draws the dispute part of `content` on the painter's current page and as many more as it needs;
// `newPage` starts the next one (false when it could not). False when a page could not be added.
bool paintDisputePages(QPainter& painter, const SessionCheckContent& content,
                       const std::function<bool()>& newPage);

}  // namespace velkor
