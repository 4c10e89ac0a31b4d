// The From/To dialog of the frames' export.
#include "ui/evidence/frame_range_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/evidence/frames_evidence.h"
#include "ui/evidence/frames_evidence_page.h"

namespace velkor {

// A reversed range is refused first. The size is then counted inclusively in 64 bits, so a span
// such as 1..2147483647 cannot overflow. For example, 10..250 is 241 frames, more than
// maxEvidenceFrames (200), so it is refused. Frames before 1 are not checked here, because the
// dialog's spin boxes start at 1.
QString frameRangeRefusal(int32_t from, int32_t to) {
    if (from > to) return FrameRangeDialog::tr("The first frame comes after the last.");
    const int64_t frames = int64_t(to) - from + 1;
    if (frames > maxEvidenceFrames)
        return FrameRangeDialog::tr("At most %1 frames can be exported at once; %2..%3 are %4.")
            .arg(maxEvidenceFrames)
            .arg(from)
            .arg(to)
            .arg(frames);
    return {};
}

// Both ends start at the frame shown, so the dialog opens on a one-frame range.
FrameRangeDialog::FrameRangeDialog(int32_t shownFrame, int32_t frameCount, QWidget* parent)
    : FrameRangeDialog(shownFrame, shownFrame, frameCount, parent) {}

FrameRangeDialog::FrameRangeDialog(int32_t first, int32_t lastAsked, int32_t frameCount,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Export frames"));
    // `last` is at least 1, so the spin-box ranges stay valid and std::clamp always gets low <=
    // high, even for a recording with zero frames. For example, first 0, last asked 500 and 300
    // frames give 1..300. `to` is clamped from `from` upward, so the range never starts reversed.
    const int32_t last = std::max(1, frameCount);
    const int32_t from = std::clamp(first, 1, last);
    const int32_t to = std::clamp(lastAsked, from, last);
    fromBox = new QSpinBox(this);
    fromBox->setObjectName("fromFrame");
    toBox = new QSpinBox(this);
    toBox->setObjectName("toFrame");
    for (QSpinBox* box : {fromBox, toBox}) {
        box->setRange(1, last);
        box->setValue(box == fromBox ? from : to);
        // Each change in either box runs follow() again, so the note and OK always match the
        // current range.
        connect(box, &QSpinBox::valueChanged, this, &FrameRangeDialog::follow);
    }
    auto* form = new QFormLayout;
    form->addRow(tr("&From frame:"), fromBox);
    form->addRow(tr("&To frame:"), toBox);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    auto* explanation =
        new QLabel(tr("The frames as the continuous count from frame 1 had them, with their "
                      "marks and counters, %1 frames a page.")
                       .arg(evidenceFramesPerPage),
                   this);
    explanation->setWordWrap(true);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(note_);
    layout->addWidget(buttons_);
    // Runs once at the start, so a range that is too long from the outset shows its reason and OK
    // starts disabled.
    follow();
}

int32_t FrameRangeDialog::from() const {
    return fromBox->value();
}

int32_t FrameRangeDialog::to() const {
    return toBox->value();
}

// Values outside 1..frame count are clamped by the boxes. Each setValue emits valueChanged, so
// follow() runs after each end is set.
void FrameRangeDialog::setRange(int32_t from, int32_t to) {
    fromBox->setValue(from);
    toBox->setValue(to);
}

bool FrameRangeDialog::acceptable() const {
    return refusal().isEmpty();
}

// Shows the reason only when there is one, and enables OK only when the range can be exported.
void FrameRangeDialog::follow() {
    const QString why = refusal();
    note_->setText(why);
    note_->setVisible(!why.isEmpty());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(why.isEmpty());
}

}  // namespace velkor
