// The window's part for notes on frames: "Add note…" (Ctrl+M, in the Edit menu and the picture's
// context menu) at the frame shown, and the "Notes" dock that lists the session's notes at the
// window's frame width, edits and deletes them, and asks for a note's frame to be shown as counted.
// The notes are kept and written by the notes file's part (SessionNotesPart).
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "replay/replay_engine.h"
#include "ui/notes/note_dialog.h"
#include "ui/window/window_menus.h"

class QAction;
class QDockWidget;
class QMainWindow;
class QTimer;

namespace velkor {

class FramePicture;
class FrameNotesPanel;
class FramesExport;
class SessionNotesPart;

// The channel whose band of the picture (`height` rows, drawn from `engine`'s frame) holds row
// `row`; 0 (the whole frame) between the channels, outside them, or with no recording open.
int32_t channelAtPictureRow(const ReplayEngine& engine, int row, int height);

class FrameNotesPart : public QObject {
    Q_OBJECT
public:
    // `notes` keeps the notes file; `engine` is the window's engine as each opening replaces it;
    // the context menu of `picture` gets "Add note…" for the channel under the mouse. All outlive
    // the part. The dock stays hidden until it is asked for, a note is added or a session with
    // notes is opened.
    FrameNotesPart(QMainWindow* window, SessionNotesPart& notes,
                   const std::unique_ptr<ReplayEngine>& engine, FramePicture* picture);

    QAction* dockAction() const;
    // Puts the dock's action into View, Add note into Edit and Export frames… into File.
    void addTo(WindowActions& menus) const;

    // Asks for a note on the frame shown, the choice set to `channel` (0: the whole frame).
    void addNote(int32_t channel = 0);
    // Asks for the new text of the note at `index` of the notes; asks before deleting it.
    void editNote(size_t index);
    void deleteNote(size_t index);
    // Shows the notes again at the frame width the window reads.
    void showNotes();

    // How the note dialog asks; by default NoteDialog. `where` names the frame. Empty: cancelled.
    std::function<std::optional<NoteEntry>(const QString& where, int channelCount,
                                           const NoteEntry& initial, bool editing)>
        askNote;
    // Asks whether a note may be deleted; by default a question box.
    std::function<bool(const QString& question)> askDelete;

    QAction* addNoteAction = nullptr;  // "Add note…", Ctrl+M
    QDockWidget* dock = nullptr;       // "Notes"
    FrameNotesPanel* panel = nullptr;
    // "Export frames…": from the File menu at the frame shown, from the dock at the frames of the
    // notes chosen.
    FramesExport* framesExport = nullptr;

    // The frame that holds the note at `index` at the frame width the window reads with its next
    // move (the picture's width), held within the recording.
    int32_t frameOfNote(size_t index) const;

signals:
    // A note's row was chosen: its frame (frameOfNote), to be shown as counted.
    void frameRequested(int32_t frame);
    // Export frames… for the selected notes: the first and the last of their frames
    // (frameOfNote), which framesExport asks about and writes.
    void exportFramesRequested(int32_t firstFrame, int32_t lastFrame);

private:
    void opened();
    int32_t shownWidth() const;
    QString whereText(int64_t line) const;

    QMainWindow* window_;
    SessionNotesPart& notes_;
    const std::unique_ptr<ReplayEngine>& engine_;
    FramePicture* picture_;
    int32_t rowsWidth_ = 0;  // the frame width the rows were shown at; 0: none shown
    QTimer* widthWatch_ = nullptr;
};

}  // namespace velkor
