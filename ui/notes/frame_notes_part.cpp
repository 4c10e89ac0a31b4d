// The notes on frames: the Add note action and the Notes dock.
#include "ui/notes/frame_notes_part.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMetaMethod>
#include <QTimer>
#include <algorithm>

#include "io/counter_constants.h"
#include "ui/evidence/frames_export.h"
#include "ui/notes/frame_notes_panel.h"
#include "ui/notes/session_notes_part.h"
#include "ui/picture/engine_picture.h"
#include "ui/picture/frame_picture.h"
#include "ui/picture/picture_geometry.h"

namespace velkor {

// Links a session's notes to the window. The Add note action, with its shortcut, and the picture's
// context menu ask for a text through askNote and add it at the first line of the frame shown. The
// Notes dock lists rows built by frameNoteRows at the width the engine reads. Choosing a row emits
// frameRequested, and the selected notes' frame span is sent to FramesExport. A 250 ms timer
// rebuilds the rows whenever the read width differs from the width they were built at. Add, edit
// and delete do nothing unless a notes keeper exists and a recording is open.
int32_t channelAtPictureRow(const ReplayEngine& engine, int row, int height) {
    // With no recording open, or no picture height, the result is 0, which stands for the whole
    // frame.
    if (!engine.isOpen() || height < 1) return 0;
    const FramePictureSource source = pictureSource(engine);
    const auto rowOf = [&source, height](int32_t pixel) {
        return skal(pixel, source.scanLeftEdge, source.scanRightEdge, height);
    };
    for (int32_t c = 1; c <= source.channelCount; ++c) {
        const ChannelBounds& bounds = (*source.channelTable)[size_t(c)];
        // A row belongs to channel c when it lies in [rowOf(left), rowOf(right+1)). A row on a
        // shared edge therefore goes to the later channel, and the first match wins.
        if (row >= rowOf(bounds.leftEdge) && row < rowOf(bounds.rightEdge + 1)) return c;
    }
    return 0;
}

FrameNotesPart::FrameNotesPart(QMainWindow* window, SessionNotesPart& notes,
                               const std::unique_ptr<ReplayEngine>& engine, FramePicture* picture)
    : QObject(window), window_(window), notes_(notes), engine_(engine), picture_(picture) {
    // askNote and askDelete are members, so they can be replaced in place of the dialogs.
    askNote = [this](const QString& where, int channelCount, const NoteEntry& initial,
                     bool editing) {
        return NoteDialog::ask(window_, where, channelCount, initial, editing);
    };
    askDelete = [this](const QString& question) {
        return QMessageBox::question(window_, tr("Delete note"), question) == QMessageBox::Yes;
    };
    addNoteAction = new QAction(tr("Add &note\u2026"), this);
    addNoteAction->setObjectName(QStringLiteral("addNoteAction"));
    addNoteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addNoteAction->setEnabled(false);
    connect(addNoteAction, &QAction::triggered, this, [this] { addNote(); });
    // The key works wherever the window has the focus.
    window->addAction(addNoteAction);
    // The menu item adds the note for the channel under the click, and is enabled exactly when the
    // Add note action is.
    picture->extendContextMenu = [this, picture](QMenu& menu, QPoint at) {
        const int32_t channel = channelAtPictureRow(*engine_, at.y(), picture->height());
        QAction* add =
            menu.addAction(addNoteAction->text(), this, [this, channel] { addNote(channel); });
        add->setEnabled(addNoteAction->isEnabled());
    };

    panel = new FrameNotesPanel;
    dock = new QDockWidget(tr("Notes"), window);
    dock->setObjectName(QStringLiteral("frameNotesDock"));
    dock->setWidget(panel);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    connect(dock->toggleViewAction(), &QAction::triggered, this, [this](bool shown) {
        // Opening the dock from its menu goes through notes_.showDock.
        if (shown) notes_.showDock(dock);
    });
    connect(panel, &FrameNotesPanel::noteChosen, this, [this](size_t note) {
        if (engine_->isOpen()) emit frameRequested(frameOfNote(note));
    });
    connect(panel, &FrameNotesPanel::editRequested, this, &FrameNotesPart::editNote);
    connect(panel, &FrameNotesPanel::deleteRequested, this, &FrameNotesPart::deleteNote);
    connect(panel, &FrameNotesPanel::exportFramesRequested, this, [this] {
        const std::vector<size_t> selected = panel->selectedNotes();
        if (!engine_->isOpen() || selected.empty()) return;
        std::vector<int32_t> frames;
        for (const size_t note : selected) frames.push_back(frameOfNote(note));
        // For notes on frames 7, 3 and 9, the export covers 3..9, including the frames between
        // them that have no note.
        const auto [first, last] = std::minmax_element(frames.begin(), frames.end());
        emit exportFramesRequested(*first, *last);
    });
    framesExport = new FramesExport(window, notes_.messages());
    framesExport->request = [this] {
        return FramesExport::requestFor(*engine_, notes_.settings().countertype);
    };
    // Once this is connected, isSignalConnected holds, and showNotes offers the panel's Export
    // frames button.
    connect(this, &FrameNotesPart::exportFramesRequested, framesExport,
            qOverload<int32_t, int32_t>(&FramesExport::exportFrames));
    connect(&notes_, &SessionNotesPart::opened, this, &FrameNotesPart::opened);
    // The frames of the notes follow the frame width the window reads, which changes with the
    // picture's width at the next move.
    widthWatch_ = new QTimer(this);
    widthWatch_->setInterval(250);
    connect(widthWatch_, &QTimer::timeout, this, [this] {
        // rowsWidth_ is 0 while no rows were built (no keeper, or no recording open), so the timer
        // then does nothing.
        if (rowsWidth_ != 0 && shownWidth() != rowsWidth_) showNotes();
    });
    widthWatch_->start();
}

QAction* FrameNotesPart::dockAction() const {
    return dock->toggleViewAction();
}

void FrameNotesPart::addTo(WindowActions& menus) const {
    menus.docks.append(dockAction());
    menus.addNote = addNoteAction;
    menus.exportFrames = framesExport->exportAction;
}

void FrameNotesPart::opened() {
    addNoteAction->setEnabled(notes_.keeper() != nullptr);
    showNotes();
    if (notes_.keeper() != nullptr && !notes_.keeper()->notes().notes.empty())
        notes_.showDock(dock);
}

int32_t FrameNotesPart::shownWidth() const {
    // An open recording has had its first frame read.
    return engine_->isOpen() ? engine_->readFrameWidth() : 0;
}

int32_t FrameNotesPart::frameOfNote(size_t index) const {
    const SessionNotesKeeper* keeper = notes_.keeper();
    if (keeper == nullptr || !engine_->isOpen() || index >= keeper->notes().notes.size()) return 1;
    // A move gives the engine the picture's width first: the frame is one of that width, even
    // when the rows still show the frames of the width read before.
    const int32_t width = std::clamp(picture_->width(), 1, int(maxFrameWidth));
    const int64_t frame = frameOfNoteLine(keeper->notes().notes[index].line, width);
    // A note another tool wrote past the end goes to the last frame, counted as the engine counts
    // its frames.
    const int64_t frames = int64_t(engine_->lineCount()) / width + 1;
    return int32_t(std::clamp<int64_t>(frame, 1, frames));
}

QString FrameNotesPart::whereText(int64_t line) const {
    return tr("frame %1 at %2")
        .arg(frameOfNoteLine(line, shownWidth()))
        .arg(timeOfNoteLine(engine_->sessionStart(), line));
}

void FrameNotesPart::showNotes() {
    const SessionNotesKeeper* keeper = notes_.keeper();
    // The width the rows are built at is kept so that the timer can notice when it changes.
    rowsWidth_ = keeper != nullptr ? shownWidth() : 0;
    panel->showRows(rowsWidth_ > 0
                        ? frameNoteRows(keeper->notes(), engine_->sessionStart(), rowsWidth_)
                        : std::vector<FrameNoteRow>{});
    panel->offerFrameExport(
        isSignalConnected(QMetaMethod::fromSignal(&FrameNotesPart::exportFramesRequested)));
}

void FrameNotesPart::addNote(int32_t channel) {
    if (notes_.keeper() == nullptr || !engine_->isOpen()) return;
    // The first line of the frame shown: the note stays on it at any other frame width.
    const int64_t line = engine_->frameFirstLine();
    const int channelCount = engine_->report().channelCount;
    const std::optional<NoteEntry> entry =
        askNote(whereText(line), channelCount,
                {channel >= 0 && channel <= channelCount ? channel : 0, QString()}, false);
    // A cancelled dialog or a blank text adds nothing. The stored text has its surrounding spaces
    // trimmed.
    if (!entry || entry->text.trimmed().isEmpty()) return;
    notes_.addNote(line, entry->channel, entry->text.trimmed());
    showNotes();
    notes_.showDock(dock);
}

void FrameNotesPart::editNote(size_t index) {
    const SessionNotesKeeper* keeper = notes_.keeper();
    if (keeper == nullptr || !engine_->isOpen() || index >= keeper->notes().notes.size()) return;
    const FrameNote& note = keeper->notes().notes[index];
    const QString before = QString::fromStdString(note.text);
    const std::optional<NoteEntry> entry =
        askNote(whereText(note.line), engine_->report().channelCount, {note.channel, before}, true);
    // Nothing is stored when the dialog is cancelled, when the text is blank, or when the trimmed
    // text equals the old one.
    if (!entry || entry->text.trimmed().isEmpty() || entry->text.trimmed() == before) return;
    notes_.editNote(index, entry->text.trimmed());
    showNotes();
}

void FrameNotesPart::deleteNote(size_t index) {
    const SessionNotesKeeper* keeper = notes_.keeper();
    if (keeper == nullptr || !engine_->isOpen() || index >= keeper->notes().notes.size()) return;
    const FrameNote& note = keeper->notes().notes[index];
    // The note is deleted only after the question is answered Yes.
    if (!askDelete(tr("Delete the note \u201C%1\u201D on %2?")
                       .arg(QString::fromStdString(note.text), whereText(note.line))))
        return;
    notes_.deleteNote(index);
    showNotes();
}

}  // namespace velkor
