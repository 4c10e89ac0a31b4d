// The View Record window: composes its parts (chart panel, navigation bar, counter panel and
// picture, verdict dock, session comparison), connects them, and keeps the handlers that call the
// replay engine and show what it reports.
#include "ui/window/TfrmRecord.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "replay/go_to.h"
#include "replay/navigation.h"
#include "ui/chart/chart_channel_selector.h"
#include "ui/chart/throughput_chart.h"
#include "ui/check/session_check_export.h"
#include "ui/comparison/verdict_panel.h"
#include "ui/counters/class_choices.h"
#include "ui/navigation/as_counted_view.h"
#include "ui/navigation/go_to_dialog.h"
#include "ui/navigation/selection_track_bar.h"
#include "ui/picture/engine_picture.h"
#include "ui/picture/frame_picture.h"
#include "ui/picture/picture_panel.h"
#include "ui/window/keyboard_focus.h"
#include "ui/window/long_work.h"
#include "ui/window/message_boxes.h"
#include "ui/window/opening_gate.h"
#include "ui/window/report_notes.h"
#include "ui/window/session_title.h"

namespace velkor {
namespace {

// The handlers of the moves, in the order of NavigationBar::Move.
constexpr std::array<void (TfrmRecord::*)(), 5> moves{
    &TfrmRecord::beginbtnClick, &TfrmRecord::backwardbtnClick, &TfrmRecord::FarwardbtnClick,
    &TfrmRecord::endbtnClick, &TfrmRecord::AutocountbtnClick};

}  // namespace

TfrmRecord::TfrmRecord(Tsett& settings, SettingsBackend* store, MessageBoxes& messages,
                       QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      store_(store),
      messages_(messages),
      engine_(std::make_unique<ReplayEngine>(settings, store)) {
    setObjectName("frmRecord");
    setWindowTitle(sessionTitle(QString(), SessionReport{}, 0, 0));
    // The engine calls back into the window whenever it has drawn a frame. The destructor, and
    // installEngine for the old engine, clear this callback.
    engine_->onFrameDrawn = [this] { drawCurrentFrame(); };
    // The marks come from the run that counts: the engine keeps every frame's ended objects.
    engine_->setExplaining(true);

    // From top to bottom: chart, track and tool bar, counters and picture (or the help page),
    // the class choices' bar and the status bar; the verdicts in a dock at the right.
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    chartPanel = new ChartPanel(Panel1);
    // Assigns the window's ChartControls part from the panel's. The connects right after use
    // Chart1 and ChartChannels.
    static_cast<ChartControls&>(*this) = *chartPanel;
    connect(Chart1, &ThroughputChart::clicked, this, &TfrmRecord::Chart1Click);
    connect(Chart1, &ThroughputChart::timeClicked, this, &TfrmRecord::chartTimeClicked);
    connect(ChartChannels, &ChartChannelSelector::channelChosen, this,
            &TfrmRecord::showChartChannel);
    column->addWidget(chartPanel);
    navigationBar = new NavigationBar(Panel1);
    connectNavigation();
    column->addWidget(navigationBar);
    Panel2 = new PicturePanel(Panel1);
    connectPicture();
    helpPage = new HelpPage(Panel1);
    connect(helpPage, &HelpPage::closeRequested, this, &TfrmRecord::helpbtnClick);
    pageStack = new QStackedWidget(Panel1);
    pageStack->setObjectName("pageStack");
    pageStack->addWidget(Panel2);
    pageStack->addWidget(helpPage);
    column->addWidget(pageStack, 1);
    classChoices = new ClassChoices(classChooser, Panel1);
    connect(classChoices, &ClassChoices::choiceChanged, this, &TfrmRecord::classesChosen);
    column->addWidget(classChoices);
    statusBarPanel = new StatusBarPanel(Panel1);
    static_cast<StatusControls&>(*this) = *statusBarPanel;
    column->addWidget(statusBarPanel);
    setCentralWidget(Panel1);
    buildDocksAndMenus();
    comparison = new SessionComparison(settings_, {chartPanel, verdictPanel, classChoices}, this);
    comparison->setEngine(*engine_);
    connect(comparison, &SessionComparison::whatIfChanged, this, &TfrmRecord::stillaafteljara);
    connect(comparison, &SessionComparison::failed, this, &TfrmRecord::showError);
    connect(comparison, &SessionComparison::finished, this, &TfrmRecord::wholeCountFinished);
    keyboard_ = new KeyboardFocus(this, PaintBox1);
    orderTabs();
    resize(684, 644);
    // OpeningGate is given the start of this single-shot 10 ms timer, and showEvent tells the gate
    // of the first show; Timer1Timer then opens a recording.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TfrmRecord::Timer1Timer);
    openingGate = new OpeningGate(this, [this] { Timer1->start(); });
    showEngineState();
    stillaafteljara();
}

// The background count stops before the members are destroyed.
TfrmRecord::~TfrmRecord() {
    stopBackgroundCount();
    // The picture's callback must not outlive the window.
    engine_->onFrameDrawn = nullptr;
}

void TfrmRecord::connectNavigation() {
    NavigationBar* bar = navigationBar;
    static_cast<NavigationControls&>(*this) = *bar;
    // moves[i] handles bar->navigation[i], so both follow the order of NavigationBar::Move.
    for (size_t i = 0; i < moves.size(); ++i)
        connect(bar->navigation[i], &QAction::triggered, this, moves[i]);
    connect(bar->goTo, &QAction::triggered, this, &TfrmRecord::gotobtnClick);
    connect(bar->copy, &QAction::triggered, this, &TfrmRecord::copyComparison);
    connect(bar->open, &QAction::triggered, this, &TfrmRecord::openbtnClick);
    connect(bar->marks, &QAction::toggled, this, &TfrmRecord::marksToggled);
    connect(bar->quit, &QAction::triggered, this, &TfrmRecord::SpeedButton2Click);
    connect(bar->help, &QAction::triggered, this, &TfrmRecord::helpbtnClick);
    // The keys work wherever the window has the focus.
    addActions(bar->windowActions);
    bar->addTo(menuActions_);
    connect(bar, &NavigationBar::positionChosen, this, &TfrmRecord::readThumbPosition);
    asCounted = new AsCountedView(this, bar->ToolBar1);
    menuActions_.asCounted = asCounted->action;
    // An empty move still runs runHandler and asCounted->follow, so toggling the view has it
    // follow the current frame.
    connect(asCounted->action, &QAction::toggled, this, [this] { move([] {}); });
}

// The counter panel beside the picture; the picture's gestures, its description when saved and
// its new sizes.
void TfrmRecord::connectPicture() {
    Panel3 = Panel2->Panel3;
    static_cast<CounterControls&>(*this) = *Panel3;
    PaintBox1 = Panel2->PaintBox1;
    connect(PaintBox1, &FramePicture::gesture, this, &TfrmRecord::PaintBox1Gesture);
    connect(PaintBox1, &FramePicture::frameNotSaved, this, &TfrmRecord::showError);
    PaintBox1->describeFrame = [this] { return frameDescription(*engine_, recordingFile_); };
    // The redraw runs only with a recording open and drawing enabled, while the width note is
    // updated in every case.
    connect(PaintBox1, &FramePicture::resized, this, [this] {
        // A resize reads nothing: the frame shown stays until the next move, which uses frames
        // of the new width; the buttons and the track bar show those frames already.
        if (engine_->isOpen() && engine_->drawEnabled()) {
            drawCurrentFrame();
            giveFrameWidth();
            showEngineState();
        }
        statusBarPanel->showFrameWidthNote(*engine_, PaintBox1->width());
    });
}

void TfrmRecord::buildDocksAndMenus() {
    verdictPanel = new VerdictPanel(this);
    // notes is made before frameNotes, which is built on it, and before the dock list takes its
    // dockAction.
    notes = new SessionNotesPart(this, *this, engine_, settings_, messages_);
    frameNotes = new FrameNotesPart(this, *notes, engine_, PaintBox1);
    menuActions_.docks = {addVerdictDock(this, verdictPanel), notes->dockAction()};
    frameNotes->addTo(menuActions_);
    verdictPanel->frameShown = [this] { return engine_->currentFrame(); };
    connect(verdictPanel, &VerdictPanel::frameRequested, this, &TfrmRecord::showAsCounted);
    connect(frameNotes, &FrameNotesPart::frameRequested, this,
            [this](int32_t frame) { showAsCounted(frame); });
    // File: the session check, as a PDF file or printed.
    sessionCheck = new SessionCheckExport(this, messages_);
    // The request is built when asked for, from whichever engine engine_ holds then; installEngine
    // replaces it.
    sessionCheck->request = [this] {
        return SessionCheckExport::requestFor(*engine_, settings_.countertype, notes->keeper());
    };
    menuActions_.exportCheck = sessionCheck->exportAction;
    menuActions_.printCheck = sessionCheck->printAction;
    perMinuteExport = new PerMinuteExportAction(this, engine_, settings_, messages_);
    menuActions_.exportPerMinute = perMinuteExport->action;
    menuActions_.about = makeAboutAction(this, messages_);
    buildMenus(menuBar(), menuActions_);
}

// verdictShown_ is set before the work, so any drawCurrentFrame from then on highlights the
// channel while that frame is current.
void TfrmRecord::showAsCounted(int32_t frame, int32_t channel, EndingVerdict verdict) {
    verdictShown_ = {frame, channel, verdict};
    runHandler([this, frame] {
        asCounted->showFrame(*engine_, comparison->checkpoints(), frame, progressDelayMs);
    });
}

void TfrmRecord::orderTabs() {
    std::vector<QWidget*> order = navigationBar->tabOrder();
    // The as-counted button goes just before the track bar. If TrackBar1 is not in the order, find
    // gives end and the button is appended.
    order.insert(std::find(order.begin(), order.end(), TrackBar1), asCounted->button);
    for (int c = 1; c <= 4; ++c) order.push_back(classChooser[c]);
    // There is one button per chart channel, so the order changes with the session, which is why
    // showSessionReport calls this again.
    for (int c = 1; c <= ChartChannels->channelCount(); ++c)
        order.push_back(ChartChannels->button(c));
    for (QWidget* links : verdictPanel->linkLabels()) order.push_back(links);
    keyboard_->setOrder(order);
}

QRect TfrmRecord::pictureArea() const {
    return QRect(PaintBox1->mapTo(this, QPoint(0, 0)), PaintBox1->size());
}

void TfrmRecord::stillaafteljara() {
    // Places four fields with no recording open, else one per channel of the session.
    Panel3->placeFields(engine_->isOpen() ? engine_->report().channelCount : 4);
}

void TfrmRecord::giveFrameWidth() {
    // The picture's width, clamped to 1..maxFrameWidth, becomes the engine's frame width, so a
    // zero width still gives 1.
    engine_->setFrameWidth(std::clamp(PaintBox1->width(), 1, int(maxFrameWidth)));
}

void TfrmRecord::showError(const QString& text) {
    messages_.show(this, MessageKind::error, text);
}

// Every handler runs through here. The width is handed to the engine before the work, the engine
// state is shown even when the work threw, and only then is the error shown.
void TfrmRecord::runHandler(const std::function<void()>& work) {
    // Any move supersedes a dragged position still waiting to be read, and a warning that A was
    // pressed before the mark.
    navigationBar->forgetPendingPosition();
    markWarnedAt_ = 0;
    QString failure;
    try {
        giveFrameWidth();
        work();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = tr("An unexpected error ended the operation.");
    }
    showEngineState();
    if (!failure.isEmpty()) showError(failure);
}

void TfrmRecord::move(const std::function<void()>& work) {
    // work is captured by reference, and runHandler runs it before move returns. After it,
    // asCounted follows the frame the move reached.
    runHandler([this, &work] {
        work();
        asCounted->follow(*engine_, comparison->checkpoints(), progressDelayMs);
    });
}

void TfrmRecord::drawCurrentFrame() {
    // Only the frame of the verdict last shown gets its channel highlighted; channel 0 elsewhere
    // means no highlight.
    const bool highlight = verdictShown_.frame == engine_->currentFrame();
    Panel2->drawFrame(*engine_, navigationBar->marks->isChecked(),
                      highlight ? verdictShown_.channel : 0, verdictShown_.verdict);
    frameSummary->setText(frameSummaryLine(*engine_, PaintBox1->width()));
}

void TfrmRecord::marksToggled(bool) {
    if (engine_->isOpen() && engine_->drawEnabled()) drawCurrentFrame();
}

void TfrmRecord::showEngineState() {
    const ReplayEngine& e = *engine_;
    Panel3->showReadOuts(e.isOpen(), e.readOuts());
    // The title names the session; channel 1's capacity, which follows the frame width, is a
    // read-out of the status bar.
    setWindowTitle(sessionTitle(e, recordingFile_));
    navigationBar->showState(e);
    // The chart marker is set only with a recording open. The status bar is told the frame is
    // shown as counted when the view is on or the current frame is the verdict's.
    if (e.isOpen()) Chart1->setMarker(e.readOuts().markerX);
    statusBarPanel->showEngineState(
        e, PaintBox1->width(),
        asCounted->on() || (e.isOpen() && verdictShown_.frame == e.currentFrame()));
    comparison->followFrameWidth();
}

void TfrmRecord::showSessionReport() {
    const SessionReport& report = engine_->report();
    // The chart spans from sessionStart to the time of line lineCount.
    chartPanel->showSession(report, engine_->sessionStart(),
                            timeOfLine(engine_->sessionStart(), engine_->lineCount()));
    Panel3->showSession(report);
    // orderTabs runs again because the chart's channel buttons follow the session's channel count.
    orderTabs();
    showChartChannel(1);
    classChoices->setSession(report.sizeGroup, report.counterNames, report.channelCount);
    comparison->forget();
    stillaafteljara();
}

bool TfrmRecord::OpenBlbFile(const QString& imagefile, bool chosenAsCompressed) {
    navigationBar->forgetPendingPosition();
    // The picture width is clamped as in giveFrameWidth before any engine holds it.
    RecordingOpening opening = openRecording(this, settings_, store_, imagefile, chosenAsCompressed,
                                             std::clamp(PaintBox1->width(), 1, int(maxFrameWidth)),
                                             engine_->onFrameRead, progressDelayMs);
    if (!opening.engine) {
        // With no engine, the earlier recording stays open and the error text names it when there
        // is one. An empty text shows no message, and the picture is cleared only when nothing
        // stays open.
        const QString failure = notOpenedText(opening.failure, imagefile,
                                              engine_->isOpen() ? recordingFile_ : QString());
        if (!failure.isEmpty()) showError(failure);
        if (!engine_->isOpen()) PaintBox1->clearPicture();
        return false;
    }
    installEngine(std::move(opening.engine));
    // installEngine clears recordingFile_, so the name can only be set after it.
    recordingFile_ = imagefile;
    showSessionReport();
    showEngineState();
    drawCurrentFrame();
    statusBarPanel->setReportNotes(reportNotesText(engine_->report()));
    notes->open();
    startBackgroundCount();
    if (const QString warning = damagedLinesWarning(*engine_); !warning.isEmpty())
        messages_.show(this, MessageKind::warning, warning);
    return true;
}

void TfrmRecord::Timer1Timer() {
    Timer1->stop();
    // A recording given as an argument opens without a dialog, and a cancelled dialog closes the
    // window. openingFinished reports whether the opening worked.
    if (!recordingArgument_.isEmpty()) {
        emit openingFinished(OpenBlbFile(recordingArgument_, false));
        return;
    }
    const std::optional<ChosenRecording> chosen = askRecording();
    if (!chosen) {
        close();
        return;
    }
    emit openingFinished(OpenBlbFile(chosen->fileName, chosen->compressed));
}

void TfrmRecord::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // std::exchange returns the old flag, so the gate hears only of the first show.
    if (!std::exchange(shownOnce_, true)) openingGate->windowShown();
}

void TfrmRecord::closeEvent(QCloseEvent* event) {
    stopBackgroundCount();
    // The stored settings replace the session's values; nothing is saved.
    try {
        // A failure to read the settings is shown, but the window still closes.
        if (store_ != nullptr) settings_.Read_Registry(*store_);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    event->accept();
}

void TfrmRecord::AutocountbtnClick() {
    // When the engine reports 5, a press counts the marked frames unless the current frame is at
    // or before autoCountStart. The first such press there only warns, keeps the button checked
    // and remembers the frame. A second press on the same frame reaches runHandler with beforeMark
    // set, where the engine's handler runs twice. Any other press calls the engine's handler once.
    const bool runs = engine_->autocountImage() == 5;
    const bool beforeMark =
        runs && engine_->isOpen() && engine_->currentFrame() <= engine_->autoCountStart();
    if (beforeMark && markWarnedAt_ != engine_->currentFrame()) {
        // The mark stays: the user may go on to it, or press A here again to mark this frame.
        markWarnedAt_ = engine_->currentFrame();
        navigationBar->navigation[NavigationBar::autocount]->setChecked(true);
        countedFrames->setText(
            tr("The mark is after this frame: go back to it, or set the mark again"));
        return;
    }
    runHandler([this, runs, beforeMark] {
        if (beforeMark || !runs) {
            // A second press before the mark: the old mark goes and this frame is marked.
            if (beforeMark) engine_->AutocountbtnClick();
            engine_->AutocountbtnClick();
            return;
        }
        LongWork busy(this, tr("Counting the marked frames ..."), true, progressDelayMs);
        // The callback shows progress and, on cancel, stops the engine's count. busy lives until
        // the lambda returns, so it covers the whole count.
        engine_->AutocountbtnClick([this, &busy](int32_t done, int32_t total) {
            busy.progress(done, total);
            if (busy.cancelled()) engine_->stopAutoCount();
        });
    });
}

void TfrmRecord::readThumbPosition(int position) {
    // The shown maximum is read before move, because giveFrameWidth inside it may change the
    // engine's. Equal maxima keep the position; otherwise positionForFrame maps it from the shown
    // maximum to the new one.
    const int shownMaximum = TrackBar1->maximum();
    move([this, position, shownMaximum] {
        // Frames of a new width may give the bar a new maximum: the thumb keeps its share of it.
        const int maximum = engine_->trackBar().maximum;
        engine_->TrackBar1Change(
            maximum == shownMaximum ? position : positionForFrame(position, shownMaximum, maximum));
    });
}

void TfrmRecord::gotobtnClick() {
    if (!engine_->isOpen()) return;
    // The empty handler runs giveFrameWidth and showEngineState before the dialog opens.
    if (!askGoTo) runHandler([] {});  // the dialog tells the frames of the picture's width now
    const std::optional<QString> text =
        askGoTo ? askGoTo() : GoToDialog::ask(this, *engine_, Label2->text());
    if (!text) return;
    // A text that is neither a time nor a frame number shows an error and moves nothing.
    const std::optional<GoToTarget> target = parseGoToTarget(text->toStdString());
    if (!target) {
        showError(tr("\"%1\" is neither a time hh:mm:ss nor a frame number.").arg(*text));
        return;
    }
    move([this, &target] { goTo(*engine_, *target); });
}

void TfrmRecord::openbtnClick() {
    if (const std::optional<ChosenRecording> chosen = askRecording())
        OpenBlbFile(chosen->fileName, chosen->compressed);
}

std::optional<ChosenRecording> TfrmRecord::askRecording() {
    return chooseRecording ? chooseRecording() : runOpenDialog(this, store_);
}

void TfrmRecord::installEngine(std::unique_ptr<ReplayEngine> next) {
    // The background count stops and the old engine's callback is cleared before the move
    // assignment destroys the old engine. Every part is then reset; recordingFile_ is cleared, so
    // callers set it afterwards.
    stopBackgroundCount();
    engine_->onFrameDrawn = nullptr;
    engine_ = std::move(next);
    engine_->onFrameDrawn = [this] { drawCurrentFrame(); };
    comparison->setEngine(*engine_);
    comparison->forget();
    navigationBar->forgetPendingPosition();
    recordingFile_.clear();
    Panel3->clearSession();
    chartPanel->clear();
    verdictPanel->clear();
    classChoices->clear();
    statusBarPanel->clear();
    PaintBox1->clearPicture();
}

void TfrmRecord::classesChosen() {
    if (!engine_->isOpen()) return;
    runHandler([this] {
        // The overrides are set, then the current frame is read again with them. The background
        // count restarts outside runHandler, and the empty move lets the as-counted view follow.
        engine_->setClassOverrides(classChoices->overrides());
        engine_->goToFrame(engine_->currentFrame());
    });
    startBackgroundCount();
    move([] {});  // with the view on, as the recount counts
}

void TfrmRecord::helpbtnClick() {
    // Toggles between the picture panel and the help page, keeping the help action's check in
    // step.
    const bool show = !helpShown();
    pageStack->setCurrentWidget(show ? static_cast<QWidget*>(helpPage) : Panel2);
    navigationBar->help->setChecked(show);
    if (show) helpPage->setFocus();
}

void TfrmRecord::PaintBox1Gesture(StrokeGesture gesture) {
    // moveFor gives an index into moves or nothing, and a gesture without a move is ignored.
    if (const auto move = NavigationBar::moveFor(gesture)) (this->*moves[*move])();
}

void TfrmRecord::Chart1Click() {
    if (engine_->isOpen()) chartPanel->showNextChannel(engine_->report());
}

void TfrmRecord::showChartChannel(int c) {
    // Channels run from 1 to the session's channel count; anything else, or no recording, is
    // ignored.
    if (!engine_->isOpen() || c < 1 || c > engine_->report().channelCount) return;
    chartPanel->showChannel(engine_->report(), c);
}

void TfrmRecord::chartTimeClicked(double dayFraction) {
    if (!engine_->isOpen()) return;
    // Day fractions become whole seconds of the day: 0.5 gives 43200, and 1.0 gives 86400, which
    // the remainder turns into 0.
    const int32_t seconds = int32_t(std::lround(dayFraction * 86400.0)) % 86400;
    move([this, seconds] { engine_->goToTimeOfDay(seconds); });
}

void TfrmRecord::copyComparison() {
    // Whatever copy returns for the recording's file is shown in the status bar.
    statusBarPanel->showMessage(comparison->copy(recordingFile_));
}

}  // namespace velkor
