// The names to sign the session check.
#include "ui/check/signature_names_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velkor {

SignatureNamesDialog::SignatureNamesDialog(QWidget* parent, const QStringList& names)
    : QDialog(parent) {
    setObjectName("signatureNamesDialog");
    setWindowTitle(tr("Signatures"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        tr("Who signs the session check? One name per line; each gets a line to sign on with "
           "date and place. Leave it empty for none."),
        this);
    label->setWordWrap(true);
    layout->addWidget(label);
    edit = new QPlainTextEdit(this);
    edit->setObjectName("signatureNames");
    // Joined one name per line, so that namesOf reads back the same list when the text is left
    // unchanged.
    edit->setPlainText(names.join('\n'));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Trims each line and drops the blank ones, so "  x \n\n y " gives ["x", "y"]; an empty or
// all-blank text gives an empty list, which the label offers as "none".
QStringList SignatureNamesDialog::namesOf(const QString& text) {
    QStringList names;
    for (const QString& line : text.split('\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

// Parses the editor's current text through namesOf; the result does not depend on whether the
// dialog was accepted.
QStringList SignatureNamesDialog::names() const {
    return namesOf(edit->toPlainText());
}

}  // namespace velkor
