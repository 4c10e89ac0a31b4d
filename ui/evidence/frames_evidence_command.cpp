// Writing frames kept as evidence to a PDF file.
#include "ui/evidence/frames_evidence_command.h"

#include <exception>

#include "io/replacing_file.h"
#include "ui/evidence/frames_evidence_page.h"

namespace velkor {

// Nothing is written to `output` until a whole document exists. The exit status tells a bad range
// (2) from other failures (1).
int writeFramesEvidence(const std::string& output, const std::string& recording,
                        const FramesEvidenceOptions& options, std::FILE* errors,
                        const FramesEvidenceSteps& steps) {
    // A range that cannot be kept is refused before the recording is read.
    if (const std::string problem = frameRangeProblem(options.from, options.to, "--frames-pdf");
        !problem.empty()) {
        // A bad range gets status 2 and no "was not written" line, because no recording was read.
        std::fprintf(errors, "velkor: %s: %s\n", recording.c_str(), problem.c_str());
        return 2;
    }
    std::optional<FramesEvidence> evidence;
    try {
        // A test's gather replaces the program's own when set; a nullopt from it is handled below.
        evidence = steps.gather ? steps.gather(recording, options)
                                : gatherFramesEvidence(recording, options);
    } catch (const FrameRangeError& e) {
        std::fprintf(errors, "velkor: %s\n", e.what());
        return 2;
    } catch (const VelkorError& e) {
        // When the error names no file, the recording's name is put in front so every line names
        // its file.
        std::fprintf(errors, "velkor: %s\n",
                     e.file().empty() ? (recording + ": " + e.what()).c_str() : e.what());
        std::fprintf(errors, "velkor: %s was not written\n", output.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(errors, "velkor: %s: %s\n", recording.c_str(), e.what());
        std::fprintf(errors, "velkor: %s was not written\n", output.c_str());
        return 1;
    }
    // Evidence that is absent gives empty bytes and is reported as pages that could not be drawn,
    // with status 1.
    const QByteArray pdf = !evidence    ? QByteArray()
                           : steps.draw ? steps.draw(*evidence)
                                        : framesEvidencePdf(*evidence);
    if (pdf.isEmpty()) {
        std::fprintf(errors, "velkor: %s: the pages could not be drawn\n", output.c_str());
        return 1;
    }
    try {
        // The file is replaced only with the complete PDF. A write failure is reported with status
        // 1.
        replaceFileContent(output, std::string_view(pdf.constData(), size_t(pdf.size())));
    } catch (const VelkorError& e) {
        std::fprintf(errors, "velkor: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace velkor
