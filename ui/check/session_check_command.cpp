// Writing the session check of recordings to a PDF file.
#include "ui/check/session_check_command.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "io/errors.h"
#include "io/file_names.h"
#include "io/recording_folder.h"
#include "io/replacing_file.h"
#include "ui/check/session_check_page.h"

namespace velkor {

std::vector<std::string> sessionCheckRecordings(const std::string& input, std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::is_directory(pathFromUtf8(input), ec)) return {input};
    std::vector<std::string> found = recordingsIn(pathFromUtf8(input), problem);
    if (problem.empty() && found.empty()) problem = "holds no recording (.blb or .blc)";
    return found;
}

int writeSessionCheck(const std::string& output, const std::string& input,
                      const SessionCheckOptions& options, std::FILE* errors) {
    std::string problem;
    const std::vector<std::string> recordings = sessionCheckRecordings(input, problem);
    if (!problem.empty()) {
        std::fprintf(errors, "velkor: %s: %s\n", input.c_str(), problem.c_str());
        return 1;
    }
    std::vector<SessionCheckContent> pages;
    std::vector<UncheckedRecording> unchecked;
    bool usageError = false;
    for (const std::string& recording : recordings) {
        try {
            std::optional<SessionCheckContent> page = gatherSessionCheck(recording, options);
            if (page) pages.push_back(std::move(*page));
        } catch (const GivenChannelError& e) {
            unchecked.push_back({recording, e.what()});
            usageError = true;
        } catch (const VelkorError& e) {
            // The recording's own file is named once, in front of the problem.
            unchecked.push_back({recording, e.file() == recording ? e.problem() : e.what()});
        } catch (const std::exception& e) {
            unchecked.push_back({recording, e.what()});
        }
    }
    for (const UncheckedRecording& u : unchecked)
        std::fprintf(errors, "velkor: %s: %s\n", u.recording.c_str(), u.problem.c_str());
    const int failed = usageError ? 2 : (unchecked.empty() ? 0 : 1);
    // A file that cannot be made is a failure, but never hides a usage mistake found before it.
    const int notWritten = std::max(failed, 1);
    // The recordings that could be counted get their pages, and a last page names the others, so
    // that the document does not pass for the whole folder's check.
    if (pages.empty()) {
        std::fprintf(errors, "velkor: %s was not written: no recording could be counted\n",
                     output.c_str());
        return failed;
    }
    const QByteArray pdf = sessionCheckPdf(pages, unchecked);
    if (pdf.isEmpty()) {
        std::fprintf(errors, "velkor: %s: the pages could not be drawn\n", output.c_str());
        return notWritten;
    }
    try {
        replaceFileContent(output, std::string_view(pdf.constData(), size_t(pdf.size())));
    } catch (const VelkorError& e) {
        std::fprintf(errors, "velkor: %s\n", e.what());
        return notWritten;
    }
    return failed;
}

}  // namespace velkor
