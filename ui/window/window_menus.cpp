// The menu bar of the window.
#include "ui/window/window_menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "ui/window/message_boxes.h"

namespace velkor {

// An empty version is shown as the translated "(no version)" rather than as a blank after the
// name.
QString aboutText(const QString& version) {
    return QApplication::translate(
               "TfrmRecord",
               "Velkor %1\n\nReplays recordings of a line-scan fish fry counter "
               "through the counter's own counting algorithm, frame by frame.")
        .arg(version.isEmpty() ? QApplication::translate("TfrmRecord", "(no version)") : version);
}

// The action is parented to `window`, which then owns it; the lambda holds `messages` by
// reference, so that object must outlive the window's action.
QAction* makeAboutAction(QWidget* window, MessageBoxes& messages) {
    auto* about = new QAction(QApplication::translate("TfrmRecord", "&About Velkor"), window);
    about->setObjectName("aboutAction");
    // AboutRole lets Qt place the entry in the platform's application menu where one exists.
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, window, [window, &messages] {
        // The version is read when the action is triggered, not when it is made.
        messages.show(window, MessageKind::information,
                      aboutText(QApplication::applicationVersion()));
    });
    return about;
}

void buildMenus(QMenuBar* bar, const WindowActions& a) {
    const auto tr = [](const char* text) { return QApplication::translate("TfrmRecord", text); };
    // File and Edit go through this helper, which leaves out a null action.
    const auto add = [](QMenu* menu, QAction* action) {
        if (action != nullptr) menu->addAction(action);
    };
    QMenu* file = bar->addMenu(tr("&File"));
    add(file, a.open);
    file->addSeparator();
    add(file, a.exportCheck);
    add(file, a.printCheck);
    add(file, a.exportPerMinute);
    add(file, a.exportFrames);
    file->addSeparator();
    add(file, a.quit);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    add(edit, a.copy);
    add(edit, a.addNote);

    QMenu* view = bar->addMenu(tr("&View"));
    view->addAction(a.marks);
    if (a.asCounted != nullptr) view->addAction(a.asCounted);
    view->addSeparator();
    for (QAction* dock : a.docks) view->addAction(dock);

    QMenu* go = bar->addMenu(tr("&Go"));
    // The first four navigation entries come first; Go to and the fifth entry follow after a
    // separator.
    for (int i = 0; i < 4; ++i) go->addAction(a.navigation[size_t(i)]);
    go->addSeparator();
    go->addAction(a.goTo);
    go->addAction(a.navigation[4]);

    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(a.help);
    help->addSeparator();
    help->addAction(a.about);
}

}  // namespace velkor
