// One channel's hand count, its line and its class sweep.
#include "ui/notes/hand_count_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/fish_classes.h"
#include "settings/recorded_figures.h"
#include "settings/session_notes.h"
#include "tools/velkor-count/hand_count_sweep.h"
#include "tools/velkor-count/hand_count_text.h"

namespace velkor {

// Builds the five cells of a sweep-table row: the class name, the replay count, the signed
// difference, and the "*" and "<" marks. The difference gets " (" plus the percent text plus ")"
// only when formatDifference returns some text. For example, a difference of 12 with no percent
// text gives "+12".
QStringList handCountRowTexts(const HandCountRow& row) {
    // QString::number writes only a minus sign, so the plus is added here; zero stays "0" with no
    // sign.
    const QString fish = (row.difference > 0 ? "+" : "") + QString::number(row.difference);
    const std::string percent = formatDifference(row.differencePercent);
    return {QString::fromUtf8(std::string(fishClassName(row.sizeClass))),
            QString::number(row.replay),
            percent.empty() ? fish : fish + " (" + QString::fromStdString(percent) + ")",
            row.reportClass ? "*" : "", row.nearest ? "<" : ""};
}

// Takes 1 to 9 ASCII digits after trimming the blanks around them. For example, " 0042 " gives 42,
// while "-5", "4 2" and "1.5" give nothing.
std::optional<int64_t> parseHandCount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    // Signs and every other non-digit are refused here, before toLongLong runs.
    for (QChar ch : t)
        if (ch < '0' || ch > '9') return std::nullopt;
    const int64_t count = t.toLongLong();
    // Nine digits can still reach 999999999, so the upper bound comes from maxHandCount.
    if (count > maxHandCount) return std::nullopt;
    return count;
}

// Lays out, top to bottom: the entry row (field and Clear), the result line, the running row
// (progress and Cancel), the class table and the legend. The closing showHandCount(nullopt) leaves
// only the entry row visible.
HandCountBox::HandCountBox(int channel, QWidget* parent) : QGroupBox(parent), channel_(channel) {
    setObjectName(QStringLiteral("handCountBox%1").arg(channel));
    auto* column = new QVBoxLayout(this);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(tr("Hand count"), this));
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("handCountField%1").arg(channel));
    field->setPlaceholderText(tr("fish counted by hand"));
    field->setToolTip(tr("The fish of this channel counted by hand or by weight; Enter keeps it"));
    connect(field, &QLineEdit::returnPressed, this, &HandCountBox::enter);
    entry->addWidget(field, 1);
    clearButton = new QPushButton(tr("Clear"), this);
    clearButton->setToolTip(tr("Forget this channel's hand count"));
    // Clear only reports the channel. The field, the table and the line change when showHandCount
    // is called back with nothing, as SessionNotesPart::clearHandCount does.
    connect(clearButton, &QPushButton::clicked, this, [this] { emit handCountCleared(channel_); });
    entry->addWidget(clearButton);
    column->addLayout(entry);
    line = new QLabel(this);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(line);
    auto* running = new QHBoxLayout;
    progress = new QProgressBar(this);
    progress->setFormat(tr("class sweep %p %"));
    running->addWidget(progress, 1);
    cancelButton = new QPushButton(tr("Cancel"), this);
    connect(cancelButton, &QPushButton::clicked, this, &HandCountBox::cancelSweep);
    running->addWidget(cancelButton);
    column->addLayout(running);
    // One row per fish class, with the row index equal to the class number. The rows stay empty
    // until a sweep result fills them.
    table = new QTableWidget(fishClassCount, 5, this);
    table->setHorizontalHeaderLabels({tr("Class"), tr("Replay"), tr("Difference"), "*", "<"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setToolTip(tr("A click on a class counts the channel with it"));
    // Measured with the frame and the fonts the table is shown with, a style sheet's too.
    table->ensurePolished();
    // Must come after the header labels are set, because fitTable measures them.
    fitTable();
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Clicks count only once a sweep has given rows; before that, the table holds no figures.
        if (swept_) emit classClicked(channel_, row);
    });
    column->addWidget(table);
    legend = new QLabel(tr("* the report's class, < nearest to the hand count"), this);
    column->addWidget(legend);
    timer_ = new QTimer(this);
    // The sweep runs inside HandCountSweep; poll reads its progress and its result every 100 ms.
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &HandCountBox::poll);
    showHandCount(std::nullopt);
}

HandCountBox::~HandCountBox() = default;

void HandCountBox::fitTable() {
    // Every class in view, each column as wide as the widest figure it can hold, so that the
    // table neither scrolls nor cuts a figure.
    const QFontMetrics metrics = table->fontMetrics();
    // Padding is two space advances plus 8 px. For example, with a 4 px space, a column whose
    // widest figure is 60 px and whose header is 40 px gets 60 + 16 = 76 px.
    const int padding = 2 * metrics.horizontalAdvance(' ') + 8;
    const QString widest[] = {"300 g", "999999999", "-999999999 (-100.0 %)", "*", "<"};
    int width = 2 * table->frameWidth();
    for (int column = 0; column < 5; ++column) {
        const int header = table->horizontalHeader()->fontMetrics().horizontalAdvance(
            table->horizontalHeaderItem(column)->text());
        const int w = std::max(metrics.horizontalAdvance(widest[column]), header) + padding;
        table->setColumnWidth(column, w);
        width += table->columnWidth(column);  // the header widens a column to its least section
    }
    // The height is the header, plus one default row height per class, plus both frame edges, so
    // every class shows with the scroll bars off.
    table->setFixedSize(width, table->horizontalHeader()->sizeHint().height() +
                                   fishClassCount * table->verticalHeader()->defaultSectionSize() +
                                   2 * table->frameWidth());
}

void HandCountBox::setCounterName(const QString& name) {
    setTitle(name);
}

void HandCountBox::showHandCount(std::optional<int64_t> count) {
    // A changed or absent count stops a running sweep, since that sweep counts toward the old
    // value; an unchanged count lets it run on. A new count keeps the last table until startSweep
    // replaces it.
    if (count != handCount_ || !count) cancelSweep();
    handCount_ = count;
    field->setText(count ? QString::number(*count) : QString());
    // With no count, the last result, its frame width and its stop reason are all forgotten.
    if (!count) swept_.reset();
    if (!count) sweepWidth_ = 0;
    if (!count) stopped_.clear();
    showRows();
    showLine();
}

void HandCountBox::startSweep(const std::string& recording, int32_t frameWidth,
                              int32_t counterType) {
    // The old result is dropped first, so a call without a hand count leaves no table and no
    // running sweep.
    cancelSweep();
    swept_.reset();
    if (!handCount_) return;
    // followFrameWidth compares this width with the one the window reads, to know when to sweep
    // again.
    sweepWidth_ = frameWidth;
    sweep_ =
        std::make_unique<HandCountSweep>(recording, channel_, *handCount_, frameWidth, counterType);
    sweep_->start();
    // cancelSweep above may have set "cancelled" for the sweep this call replaced; clearing it
    // keeps that text off the line.
    stopped_.clear();
    progress->setValue(0);
    timer_->start();
    showRows();
    showLine();
}

void HandCountBox::cancelSweep() {
    timer_->stop();
    if (sweep_) sweep_->cancel();
    // The stop message and the redraw happen only when a sweep was really running. Calls from
    // showHandCount and startSweep with none running change nothing visible.
    const bool wasRunning = sweep_ != nullptr;
    sweep_.reset();
    if (wasRunning) {
        stopped_ = tr("the class sweep was cancelled");
        showRows();
        showLine();
    }
}

bool HandCountBox::sweeping() const {
    return sweep_ != nullptr;
}

// The class is kept even before any rows exist, so that showRows selects it once they arrive. A
// value outside 0..fishClassCount-1, such as -1, selects nothing.
void HandCountBox::setChosenClass(int32_t sizeClass) {
    chosenClass_ = sizeClass;
    showLine();
    if (swept_ && sizeClass >= 0 && sizeClass < fishClassCount) table->selectRow(sizeClass);
}

// Only a valid count is emitted. The box does not keep it: the kept count returns through
// showHandCount.
void HandCountBox::enter() {
    const std::optional<int64_t> count = parseHandCount(field->text());
    if (!count) {
        emit entryRefused(tr("\"%1\" is not a hand count: give the fish counted, a whole number "
                             "from 0 to %2.")
                              .arg(field->text())
                              .arg(maxHandCount));
        return;
    }
    emit handCountEntered(channel_, *count);
}

void HandCountBox::poll() {
    if (!sweep_) return;
    // Progress is asked for on a 0..100 scale, which matches the bar's default range.
    progress->setValue(sweep_->progressOn(100));
    if (!sweep_->finished()) return;
    timer_->stop();
    // The result is read before the sweep is destroyed; after that, sweeping() is false. A failed
    // sweep leaves no table, because startSweep already cleared it, and sets the reason shown on
    // the line.
    const HandCountSweep::Result result = sweep_->result();
    sweep_.reset();
    if (result.swept) swept_ = result.sweep;
    if (!result.swept)
        stopped_ = tr("the class sweep failed: %1").arg(QString::fromStdString(result.error));
    showRows();
    showLine();
}

void HandCountBox::showRows() {
    // Progress and Cancel show only while a sweep runs; the table and the legend only with a
    // result.
    progress->setVisible(sweep_ != nullptr);
    cancelButton->setVisible(sweep_ != nullptr);
    table->setVisible(swept_.has_value());
    legend->setVisible(swept_.has_value());
    // The cells are cleared every time, so with no result the hidden table is empty, and a new
    // result never mixes with the old one.
    table->clearContents();
    if (!swept_) return;
    for (int k = 0; k < fishClassCount; ++k) {
        const QStringList texts = handCountRowTexts(swept_->rows[size_t(k)]);
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Class names stay left-aligned and the figures are right-aligned, so that their
            // digits line up.
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(k, column, item);
        }
    }
    if (chosenClass_ >= 0 && chosenClass_ < fishClassCount) table->selectRow(chosenClass_);
}

// With no count, the line is hidden. With a swept and chosen class, the line carries that class's
// replay figure. For example, a count of 250 after a cancelled sweep gives "hand count 250: the
// class sweep was cancelled".
void HandCountBox::showLine() {
    line->setVisible(handCount_.has_value());
    if (!handCount_) return;
    std::optional<int64_t> replay;
    if (swept_ && chosenClass_ >= 0 && chosenClass_ < fishClassCount)
        replay = swept_->rows[size_t(chosenClass_)].replay;
    // The stop reason is shown only when there is no replay figure and no sweep running; starting
    // a new sweep hides it.
    if (!replay && !sweep_ && !stopped_.isEmpty()) {
        line->setText(tr("hand count %1: %2").arg(*handCount_).arg(stopped_));
        return;
    }
    line->setText(QString::fromStdString(handCountText(*handCount_, replay)));
}

}  // namespace velkor
