// The words of a PDF's pages with their boxes, read from what `pdftotext -bbox` prints, so that a
// test can tell whether any word on a page covers another or leaves its place.
#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace velkor::test {

struct PdfWord {
    double x0, y0, x1, y1;  // points from the page's upper left
    std::string text;
};

// One list of words a page, in the order pdftotext gives them; empty when the text holds no page.
inline std::vector<std::vector<PdfWord>> pdfWordsByPage(const std::string& bboxText) {
    std::vector<std::vector<PdfWord>> pages;
    const std::regex item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(bboxText.begin(), bboxText.end(), item);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[1].length() == 0) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty()) pages.emplace_back();
        pages.back().push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                                std::stod((*it)[4]), (*it)[5]});
    }
    return pages;
}

// Each pair of words on `page` whose boxes overlap by more than half a point both ways, as
// "\"a\" covers \"b\"".
inline std::vector<std::string> wordsCoveringOthers(const std::vector<PdfWord>& page) {
    std::vector<std::string> covering;
    for (size_t i = 0; i < page.size(); ++i)
        for (size_t j = i + 1; j < page.size(); ++j) {
            const PdfWord &a = page[i], &b = page[j];
            const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (across > 0.5 && down > 0.5)
                covering.push_back("\"" + a.text + "\" covers \"" + b.text + "\"");
        }
    return covering;
}

}  // namespace velkor::test
