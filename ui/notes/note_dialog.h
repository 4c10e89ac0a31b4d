// The dialog of "Add note…" and of the Notes dock's Edit…: the note's text, and whether it is on
// the whole frame or on one of the session's channels. OK waits for a text.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

namespace velkor {

// What the user wrote: the text and the channel (0: the whole frame).
struct NoteEntry {
    int32_t channel = 0;
    QString text;
    bool operator==(const NoteEntry&) const = default;
};

class NoteDialog : public QDialog {
    Q_OBJECT
public:
    // `where` tells the frame ("frame 57 at 12:03:04"); the choice offers "Whole frame" and the
    // session's `channelCount` channels. Editing, the channel stays as the note has it.
    NoteDialog(QWidget* parent, const QString& where, int channelCount, const NoteEntry& initial,
               bool editing);

    // The entry as the dialog holds it now; the text without blanks around it.
    NoteEntry entry() const;

    // Shows the dialog; the entry, or nothing when it was cancelled.
    static std::optional<NoteEntry> ask(QWidget* parent, const QString& where, int channelCount,
                                        const NoteEntry& initial, bool editing);

    QLineEdit* textField = nullptr;
    QComboBox* channelChoice = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

}  // namespace velkor
