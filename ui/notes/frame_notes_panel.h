// The Notes dock's contents: the session's notes on frames in a table (time, frame at the window's
// frame width, channel, text), with Edit…, Delete and Export frames… under it, and a line that says
// how to add a note while there is none. A click or Enter on a row chooses the row's note.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/notes/frame_note_rows.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velkor {

class FrameNotesPanel : public QWidget {
    Q_OBJECT
public:
    explicit FrameNotesPanel(QWidget* parent = nullptr);

    // Shows `rows`; the selection stays on the notes that were selected.
    void showRows(const std::vector<FrameNoteRow>& rows);
    const std::vector<FrameNoteRow>& rows() const { return rows_; }
    // The note of the current row (a position in SessionNotes::notes), if a row is current.
    std::optional<size_t> currentNote() const;
    // The notes of the selected rows, in the rows' order.
    std::vector<size_t> selectedNotes() const;
    // Export frames… is offered only once something takes its request.
    void offerFrameExport(bool offered);

    QTableWidget* table = nullptr;
    QLabel* emptyLine = nullptr;  // how to add a note, while there is none
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* exportFramesButton = nullptr;

signals:
    void noteChosen(size_t note);
    void editRequested(size_t note);
    void deleteRequested(size_t note);
    // Export frames… was pressed with selectedNotes().
    void exportFramesRequested();

private:
    void rowChosen(int row);
    void showButtons();

    std::vector<FrameNoteRow> rows_;
};

}  // namespace velkor
