// What every page Velkor writes shares, so that the session check, its pages for a disputed count
// and the frames kept as evidence look alike: the margins, the rules' grey, the headings' colour,
// and the UTF-8 texts of the counts drawn as Qt's.
#pragma once

#include <QColor>
#include <QString>
#include <string>

namespace velkor {

inline constexpr double checkPageMargin = 34;  // points, on every side
inline const QColor checkPageRule{0xB0, 0xB0, 0xB0};
inline const QColor checkPageHeadingColour{0x20, 0x30, 0x50};

inline QString pageText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace velkor
