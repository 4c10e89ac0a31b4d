// The note dialog.
#include "ui/notes/note_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace velkor {

// Each channel item carries its number as data, and entry() reads that number back; the first
// item, "Whole frame", carries 0.
NoteDialog::NoteDialog(QWidget* parent, const QString& where, int channelCount,
                       const NoteEntry& initial, bool editing)
    : QDialog(parent) {
    setObjectName(QStringLiteral("noteDialog"));
    setWindowTitle(editing ? tr("Edit note") : tr("Add note"));
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(tr("A note on %1:").arg(where), this));
    textField = new QLineEdit(initial.text, this);
    textField->setMinimumWidth(360);
    form->addRow(tr("&Note:"), textField);
    channelChoice = new QComboBox(this);
    channelChoice->addItem(tr("Whole frame"), 0);
    for (int c = 1; c <= channelCount; ++c) channelChoice->addItem(tr("Channel %1").arg(c), c);
    // A note of a channel the session does not have (written by another tool) keeps its channel.
    if (initial.channel > channelCount)
        channelChoice->addItem(tr("Channel %1").arg(initial.channel), initial.channel);
    // findData gives -1 for a channel that is not listed, such as a negative one, and max turns
    // that into index 0, the whole frame.
    channelChoice->setCurrentIndex(std::max(0, channelChoice->findData(initial.channel)));
    // While editing, the channel is shown but locked, so only the text can change.
    channelChoice->setEnabled(!editing);
    form->addRow(tr("&On:"), channelChoice);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK stays off while the text is empty or only blanks. The call below sets its first state
    // from the initial text.
    const auto needText = [this] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!textField->text().trimmed().isEmpty());
    };
    connect(textField, &QLineEdit::textChanged, this, needText);
    needText();
}

NoteEntry NoteDialog::entry() const {
    return {channelChoice->currentData().toInt(), textField->text().trimmed()};
}

std::optional<NoteEntry> NoteDialog::ask(QWidget* parent, const QString& where, int channelCount,
                                         const NoteEntry& initial, bool editing) {
    NoteDialog dialog(parent, where, channelCount, initial, editing);
    // Cancel, Escape or closing the window all end in nothing.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.entry();
}

}  // namespace velkor
