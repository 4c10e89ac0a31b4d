// The class sweep as velkor-count prints it: a readable table, or one JSON line per recording.
#pragma once

#include <string>

#include "tools/velkor-count/channel_values.h"
#include "tools/velkor-count/class_sweep.h"

namespace velkor {

// One row per class and, per channel, its count, the difference to the recorded total and the
// verdicts that moved most from the report's class; "*" marks the report's class, "<" the class
// nearest to the channel's reference, which a line under the table compares with it.
std::string sweepTable(const ClassSweep& sweep, const GivenPerChannel& references);

// A count compared with a reference: "(-17, -5.7 %)"; without the per cent for a reference of 0.
std::string referenceDifference(int32_t total, int64_t reference);

// The line under the table for a channel's reference:
// "NAME: reference 300, nearest 3 with 283 (-17, -5.7 %)".
std::string referenceLine(const std::string& name, int64_t reference, int32_t nearest,
                          int32_t total);

// {"sweep": {...}} with the same figures, every verdict's tally among them, and a line end.
std::string sweepJson(const ClassSweep& sweep, const GivenPerChannel& references);

}  // namespace velkor
