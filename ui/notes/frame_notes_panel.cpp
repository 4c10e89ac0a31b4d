// The Notes dock's table and buttons.
#include "ui/notes/frame_notes_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace velkor {
namespace {

// Indexes the columns of a table whose rows run parallel to rows_. Each table row r shows rows_[r]
// and stands for the note rows_[r].index. The selection and the current row are translated through
// rows_ into note positions, and every signal carries those positions, never table rows. showRows
// rebuilds the table and carries the selection over by note position. Edit, Delete and Export
// frames are enabled only while some row is selected. columnCount sizes both the table and each
// row's array of texts.
enum Column { timeColumn, frameColumn, channelColumn, textColumn, columnCount };

}  // namespace

FrameNotesPanel::FrameNotesPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frameNotesPanel"));
    auto* column = new QVBoxLayout(this);
    // This line is shown only while there are no rows, and the table only while there are some.
    emptyLine = new QLabel(
        tr("No notes on frames yet. To note something at the frame shown, choose Edit: Add "
           "note\u2026 (Ctrl+M) or Add note\u2026 in the picture's menu (right click)."),
        this);
    emptyLine->setWordWrap(true);
    column->addWidget(emptyLine);
    table = new QTableWidget(0, columnCount, this);
    table->setObjectName(QStringLiteral("frameNotesTable"));
    table->setHorizontalHeaderLabels({tr("Time"), tr("Frame"), tr("Channel"), tr("Note")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several notes be chosen, so that their frames can be exported
    // together.
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    // Time, frame and channel, and room for the start of a note's text beside them (the whole
    // text is the row's tool tip), as wide as the hand counts dock beside it.
    table->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("00:00:00  Frame  whole frame  ")) +
        30 * fontMetrics().averageCharWidth());
    column->addWidget(table, 1);
    auto* buttonRow = new QHBoxLayout;
    editButton = new QPushButton(tr("Edit\u2026"), this);
    deleteButton = new QPushButton(tr("Delete"), this);
    exportFramesButton = new QPushButton(tr("Export frames\u2026"), this);
    // The button stays hidden until offerFrameExport(true) is called.
    exportFramesButton->hide();
    for (QPushButton* button : {editButton, deleteButton, exportFramesButton})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);

    connect(table, &QTableWidget::clicked, this,
            [this](const QModelIndex& index) { rowChosen(index.row()); });
    // Enter (and a double click) on a row.
    connect(table, &QTableWidget::activated, this,
            [this](const QModelIndex& index) { rowChosen(index.row()); });
    // The buttons are enabled and disabled with the selection.
    connect(table, &QTableWidget::itemSelectionChanged, this, &FrameNotesPanel::showButtons);
    connect(editButton, &QPushButton::clicked, this, [this] {
        if (const auto note = currentNote()) emit editRequested(*note);
    });
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        if (const auto note = currentNote()) emit deleteRequested(*note);
    });
    connect(exportFramesButton, &QPushButton::clicked, this, [this] {
        if (!selectedNotes().empty()) emit exportFramesRequested();
    });
    // The panel starts empty: the hint line is shown, the table is hidden and the buttons are
    // disabled.
    showRows({});
}

void FrameNotesPanel::showRows(const std::vector<FrameNoteRow>& rows) {
    // The selection is saved as note positions read through the old rows_. This must happen before
    // rows_ is replaced, because the table's row numbers refer to the old rows.
    std::set<size_t> selected;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        selected.insert(rows_[size_t(index.row())].index);
    const std::optional<size_t> current = currentNote();
    rows_ = rows;
    // Signals are blocked while rebuilding, so no selection change fires mid-rebuild. showButtons
    // is called once at the end instead.
    const QSignalBlocker quiet(table);
    table->clearSelection();
    table->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const FrameNoteRow& row = rows_[size_t(r)];
        const QString texts[columnCount] = {row.time, QString::number(row.frame), row.channel,
                                            row.text};
        for (int c = 0; c < columnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == frameColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell carries the full note text as its tool tip, since the text column may be
            // cut off.
            item->setToolTip(texts[textColumn]);
            table->setItem(r, c, item);
        }
        // NoUpdate moves the current row without touching the selection, which the next statement
        // restores.
        if (current == row.index) table->setCurrentCell(r, 0, QItemSelectionModel::NoUpdate);
        // A note that is no longer among the new rows simply loses its selection.
        if (selected.count(row.index) != 0)
            table->selectionModel()->select(
                table->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    table->resizeColumnsToContents();
    // The stretch is set again after resizing, so the note column takes the width that is left.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setVisible(!rows_.empty());
    emptyLine->setVisible(rows_.empty());
    showButtons();
}

std::optional<size_t> FrameNotesPanel::currentNote() const {
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    // The row with the focus when it is selected, else the first selected.
    const int current = table->currentRow();
    int row = selected.front().row();
    // With rows 2 and 5 selected and row 5 current, the result is row 5. If row 3 is current but
    // not selected, the first selected row, 2, is used.
    for (const QModelIndex& index : selected)
        if (index.row() == current) row = current;
    return rows_[size_t(row)].index;
}

std::vector<size_t> FrameNotesPanel::selectedNotes() const {
    std::vector<int> selected;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        selected.push_back(index.row());
    // selectedRows() gives no guaranteed order, so the rows are sorted to return notes in table
    // order.
    std::sort(selected.begin(), selected.end());
    std::vector<size_t> notes;
    for (const int row : selected) notes.push_back(rows_[size_t(row)].index);
    return notes;
}

void FrameNotesPanel::offerFrameExport(bool offered) {
    exportFramesButton->setVisible(offered);
}

void FrameNotesPanel::rowChosen(int row) {
    // Clicks that carry a row outside rows_ are ignored.
    if (row >= 0 && row < int(rows_.size())) emit noteChosen(rows_[size_t(row)].index);
}

void FrameNotesPanel::showButtons() {
    const bool any = !table->selectionModel()->selectedRows().isEmpty();
    for (QPushButton* button : {editButton, deleteButton, exportFramesButton})
        button->setEnabled(any);
}

}  // namespace velkor
