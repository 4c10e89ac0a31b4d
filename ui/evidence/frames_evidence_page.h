// Drawing the frames kept as evidence: A4 portrait pages in the session check's look, each with a
// header naming the recording and the count, then a few frames one under the other, each with its
// caption (the recording, the frame, the time of its first line and the counters as counted up to
// its end), the summary of the objects that ended in it and its picture with the marks. Drawn with
// QPainter onto any paged device, so the pages go into a PDF file or to a printer alike.
#pragma once

#include <QByteArray>
#include <QString>

#include "ui/evidence/frames_evidence.h"

class QPagedPaintDevice;
class QPainter;

namespace velkor {

inline constexpr int evidenceFramesPerPage = 4;

// Pages `frames` kept frames take.
int evidencePageCount(int frames);

// "day4.blb – frame 12 – 11:03:54 – Left 120, Right 98, total 218": the caption of one kept frame,
// as the window's saved frame has it.
QString keptFrameCaption(const FramesEvidence& evidence, const KeptFrame& kept);
// "Counted 12, rejected 3: 2 too short, 1 too wide": the frame's summary as the window says it.
QString keptFrameSummary(const KeptFrame& kept);

// Draws page `page` (from 0) onto a page of checkPageWidth x checkPageHeight units of `painter`.
void paintFramesEvidencePage(QPainter& painter, const FramesEvidence& evidence, int page);

// Every page on `device` (A4 portrait is asked for); false when the device could not be painted
// on or a page could not be added.
bool paintFramesEvidencePages(QPagedPaintDevice& device, const FramesEvidence& evidence);

// The PDF document of the pages, as bytes; empty when it could not be made.
QByteArray framesEvidencePdf(const FramesEvidence& evidence);

}  // namespace velkor
