// The pictures placed on the pages of a PDF file, as poppler-utils' pdfimages lists them: their
// size in pixels and their resolution across and down as placed, so that a test can tell a
// picture drawn in its own proportions from one squeezed or stretched into its place.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace velkor::test {

struct PdfImage {
    int page = 0;
    int width = 0, height = 0;  // pixels
    int xPpi = 0, yPpi = 0;     // pixels per inch across and down, as placed on the page
};

// Nothing when pdfimages is not installed or cannot read the file.
inline std::optional<std::vector<PdfImage>> pdfImages(const std::string& pdf) {
    const ProgramRun r = runProgram("pdfimages", "-list " + shellQuoted(pdf), 60);
    if (r.exit != 0) return std::nullopt;
    std::vector<PdfImage> images;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);  // the heading
    std::getline(lines, line);  // its rule
    while (std::getline(lines, line)) {
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        std::istringstream fields(line);
        PdfImage image;
        std::string num, type, color, comp, bpc, enc, interp, object, id;
        if (fields >> image.page >> num >> type >> image.width >> image.height >> color >> comp >>
            bpc >> enc >> interp >> object >> id >> image.xPpi >> image.yPpi)
            images.push_back(image);
    }
    return images;
}

}  // namespace velkor::test
