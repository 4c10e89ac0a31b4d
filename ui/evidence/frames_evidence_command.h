// `velkor --frames-pdf OUT.pdf --from F --to G [--frame-width W] RECORDING`: frames F..G of a
// recording as the continuous count from frame 1 had them, written as a PDF without a window.
#pragma once

#include <QByteArray>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "ui/evidence/frames_evidence.h"

namespace velkor {

// The command's two steps: counting the frames kept and drawing their pages (an empty document:
// they could not be drawn). The program's own unless a test sets them.
struct FramesEvidenceSteps {
    std::function<std::optional<FramesEvidence>(const std::string&, const FramesEvidenceOptions&)>
        gather;
    std::function<QByteArray(const FramesEvidence&)> draw;
};

// Counts `recording`, writes the pages of frames options.from..options.to to `output` (replacing
// it only once the whole document is made) and returns the exit status: 0 written, 1 the recording
// could not be counted or the file could not be written, 2 a range of frames that cannot be kept.
// Nothing is written but on 0; every problem is a line on `errors` naming its file.
int writeFramesEvidence(const std::string& output, const std::string& recording,
                        const FramesEvidenceOptions& options, std::FILE* errors,
                        const FramesEvidenceSteps& steps = {});

}  // namespace velkor
