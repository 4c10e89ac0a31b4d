// The session check as a document: every recording's page, the pages of its hand counts, notes and
// signatures, and a last page naming the recordings that could not be counted, on any paged
// device: a PDF file or a printer.
#pragma once

#include <QByteArray>
#include <vector>

#include "ui/check/session_check_content.h"
#include "ui/check/unchecked_page.h"

class QPagedPaintDevice;

namespace velkor {

// One page per content on `device` (A4 portrait is asked for), each followed by the pages of its
// hand counts, notes and signatures when it has any, and a last page naming `unchecked` when
// there are any; false when the device could not be painted on or a page could not be added.
bool paintSessionCheckPages(QPagedPaintDevice& device,
                            const std::vector<SessionCheckContent>& contents,
                            const std::vector<UncheckedRecording>& unchecked = {});

// The PDF document of the pages, as bytes; empty when it could not be made.
QByteArray sessionCheckPdf(const std::vector<SessionCheckContent>& contents,
                           const std::vector<UncheckedRecording>& unchecked = {});

}  // namespace velkor
