// The small dialog before a session check is exported or printed: the names of those who sign
// the check, one per line, each getting a line to sign on with date and place.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace velkor {

class SignatureNamesDialog : public QDialog {
    Q_OBJECT
public:
    // Starts with `names`, as given for the check before.
    SignatureNamesDialog(QWidget* parent, const QStringList& names);

    // The names entered: one per line, blanks around them and empty lines left out.
    QStringList names() const;
    static QStringList namesOf(const QString& text);

    QPlainTextEdit* edit = nullptr;
};

}  // namespace velkor
