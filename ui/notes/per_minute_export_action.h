// File → "Export per-minute table…": the recording open counted minute by minute at the window's
// frame width, counter type and size classes, into a CSV file chosen in a save dialog; the file
// holds the very bytes that velkor-count --per-minute writes with the same options. A failure is
// shown in a message that names the file; a cancelled dialog writes nothing.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/core_state.h"
#include "replay/replay_engine.h"
#include "settings/Tsett.h"

class QAction;
class QWidget;

namespace velkor {

class MessageBoxes;

class PerMinuteExportAction : public QObject {
    Q_OBJECT
public:
    // What a table is counted from and with.
    struct Request {
        QString recording;
        int32_t frameWidth = 0;
        int32_t counterType = -1;
        ChannelArray<int32_t> classes{-1, -1, -1, -1, -1};  // as --class gives them
    };
    // The recording open in `engine`, at the frame width the window reads, with the class choosers'
    // overrides; nothing while no recording is open.
    static std::optional<Request> requestFor(const ReplayEngine& engine, int32_t counterType);

    // `engine` is the window's engine as each opening replaces it; `settings` gives the counter
    // type. All outlive the action.
    PerMinuteExportAction(QWidget* window, const std::unique_ptr<ReplayEngine>& engine,
                          const Tsett& settings, MessageBoxes& messages);

    // Asks for the file and writes the table there.
    void exportTable();

    // How the file is chosen; by default a save dialog that suggests NAME.per-minute.csv beside
    // the recording. Empty: cancelled.
    std::function<QString(const QString& suggested)> chooseFile;

    QAction* action = nullptr;

private:
    QWidget* window_;
    const std::unique_ptr<ReplayEngine>& engine_;
    const Tsett& settings_;
    MessageBoxes& messages_;
};

}  // namespace velkor
