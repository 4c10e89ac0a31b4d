// The small dialog of "Export frames…": From and To frame, both the frame shown to begin with,
// within the recording's frames. OK stays disabled, with the reason beside it, while the range
// runs backwards or holds more frames than can be kept at once.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace velkor {

// Why frames `from`..`to` cannot be exported from the window (empty: they can).
QString frameRangeRefusal(int32_t from, int32_t to);

class FrameRangeDialog : public QDialog {
    Q_OBJECT
public:
    FrameRangeDialog(int32_t shownFrame, int32_t frameCount, QWidget* parent = nullptr);
    // Begins with the frames first..last (held within the recording), as the notes chosen span.
    FrameRangeDialog(int32_t first, int32_t last, int32_t frameCount, QWidget* parent = nullptr);

    int32_t from() const;
    int32_t to() const;
    void setRange(int32_t from, int32_t to);
    bool acceptable() const;
    QString refusal() const { return frameRangeRefusal(from(), to()); }

    QSpinBox* fromBox = nullptr;
    QSpinBox* toBox = nullptr;

private:
    void follow();

    QLabel* note_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace velkor
