// The last page of a folder's session check when some recordings could not be counted: each
// such recording with the reason, so that the document says itself that it is not whole.
#pragma once

#include <string>
#include <vector>

class QPainter;

namespace velkor {

struct UncheckedRecording {
    std::string recording;  // as found in the folder
    std::string problem;    // one line: what is wrong with it
};

// Draws the list on the painter's page (A4 portrait in points), long lines wrapped.
void paintUncheckedPage(QPainter& painter, const std::vector<UncheckedRecording>& unchecked);

}  // namespace velkor
