/*
 * Shows the stored screen saver settings and writes each change back at once, with no separate
 * step to apply them. A change by the user goes through store(), which writes one value and then
 * reads everything again, while a timer calls follow() to pick up changes made elsewhere; both end
 * in showStored(), and shown_ holds what was last shown. The preview belongs to PreviewHost, and
 * the About, Password and Test buttons each keep a process of their own, run through runTarv().
 * Test and closing the window both wait for the preview to end before they go on.
 */
#include "host/settings/settings_window.h"

#include "host/common/tarv_program.h"
#include "host/settings/preview_host.h"
#include "host/settings/other_windows.h"
#include "host/settings/settings_layout.h"
#include "password/stored_password.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <iostream>

namespace tarv::host {

namespace {

constexpr int longestWaitMinutes = longestWaitSeconds / 60;

// Rounds up, so that a wait under a minute does not become 0: 90 seconds give (90 + 59) / 60 = 2.
// The clamp uses the same bounds as the spin box.
int wholeMinutes(int seconds) {
    return std::clamp((seconds + 59) / 60, shortestWaitSeconds / 60, longestWaitMinutes);
}

// The files are small and read again only once they have changed: a look
// every second costs nothing, as in tarv-idle.
constexpr int followMs = 1000;

}  // namespace

SettingsWindow::SettingsWindow() {
    setWindowTitle(tr("Screen Saver"));
    setFixedSize(layout::window);
    build();
    // Needs the controls that build() makes, and fills shown_, against which follow() compares.
    showStored(readStored());
    followTimer_.setInterval(followMs);
    connect(&followTimer_, &QTimer::timeout, this, &SettingsWindow::follow);
    followTimer_.start();
}

SettingsWindow::~SettingsWindow() {
    // Dialogs of tarv still open stay open; deleting their runs would kill them.
    for (QProcess* run : {about_, password_, test_}) {
        // Without a parent the process object is no longer deleted along with the window.
        if (run != nullptr && run->state() != QProcess::NotRunning) run->setParent(nullptr);
    }
}

void SettingsWindow::build() {
    auto* bezel = new QFrame(this);
    bezel->setGeometry(layout::bezel);
    bezel->setFrameStyle(QFrame::Box | QFrame::Raised);
    bezel->setStyleSheet(QStringLiteral("QFrame { background: #808080; }"));

    // A native window of its own, black, which the preview covers.
    preview_ = new QWidget(this);
    // The preview process is given this widget's window id and puts its own window inside, so the
    // area needs a real X window. The next attribute keeps the widgets above it from being made
    // native as well.
    preview_->setAttribute(Qt::WA_NativeWindow);
    preview_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    preview_->setAutoFillBackground(true);
    QPalette black = preview_->palette();
    black.setColor(QPalette::Window, Qt::black);
    preview_->setPalette(black);
    preview_->setGeometry(layout::preview);
    previewHost_ = new PreviewHost(*preview_, this);

    status_ = new QLabel(this);
    status_->setGeometry(layout::status);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* group = new QGroupBox(tr("Screen saver"), this);
    group->setGeometry(layout::group);

    use_ = new QCheckBox(tr("&Start it when the computer is idle"), group);
    use_->setGeometry(layout::use);

    auto* waitLabel = new QLabel(tr("&Wait:"), group);
    waitLabel->setGeometry(layout::waitLabel);
    wait_ = new QSpinBox(group);
    wait_->setGeometry(layout::wait);
    wait_->setRange(shortestWaitSeconds / 60, longestWaitMinutes);
    // A typed number is stored once it is complete (Enter, Tab, leaving the
    // box), not digit by digit; the arrows store each step.
    wait_->setKeyboardTracking(false);
    // Lets the label's shortcut move the focus to the spin box, as a label cannot take it.
    waitLabel->setBuddy(wait_);
    auto* minutes = new QLabel(tr("minutes"), group);
    minutes->setGeometry(layout::minutes);

    askPassword_ = new QCheckBox(tr("Ask for the &password"), group);
    askPassword_->setGeometry(layout::askPassword);
    noPassword_ = new QLabel(tr("No password is set, so the saver asks for none and any key ends it. "
                                "Password… sets one."),
                             group);
    noPassword_->setGeometry(layout::noPassword);
    noPassword_->setWordWrap(true);
    noPassword_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* about = new QPushButton(tr("&About…"), group);
    about->setGeometry(layout::about);
    auto* password = new QPushButton(tr("Passw&ord…"), group);
    password->setGeometry(layout::password);
    auto* test = new QPushButton(tr("&Test"), group);
    test->setGeometry(layout::test);

    auto* close = new QPushButton(tr("Close"), this);
    close->setGeometry(layout::close);
    close->setDefault(true);

    // From here on a change in a control is written straight away. The wait is stored in seconds:
    // 5 minutes become 300.
    connect(use_, &QCheckBox::toggled, this, [this](bool on) { store(activeValue, on ? 1 : 0); });
    connect(wait_, &QSpinBox::valueChanged, this, [this](int value) { store(timeOutValue, value * 60L); });
    connect(askPassword_, &QCheckBox::toggled, this, [this](bool on) {
        store(usePasswordValue, on ? 1 : 0);
        // store() has read the files again by now: if the write failed, the box may be unticked
        // once more, and shown_ tells whether a password is set at this moment.
        if (on && askPassword_->isChecked() && !shown_.passwordSet) tellNoPassword();
    });
    connect(about, &QPushButton::clicked, this, [this] { runTarv(about_, {QStringLiteral("/C")}); });
    connect(password, &QPushButton::clicked, this, &SettingsWindow::changePassword);
    connect(test, &QPushButton::clicked, this, [this] {
        // The saver and the preview never run at once: the preview would
        // show through nothing and only cost time.
        previewHost_->stop([this] {
            // The callback also runs when tarv cannot be found or started, so the preview comes
            // back in those cases too. The window may have been closed during the test, and then
            // no preview is wanted.
            runTarv(test_, {QStringLiteral("/S")}, [this] {
                if (isVisible()) startPreview();
            });
        });
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(use_, wait_);
    setTabOrder(wait_, askPassword_);
    setTabOrder(askPassword_, about);
    setTabOrder(about, password);
    setTabOrder(password, test);
    setTabOrder(test, close);
}

SettingsWindow::Stored SettingsWindow::readStored() {
    return {readDesktopSettings(), !readStoredPassword().empty()};
}

void SettingsWindow::showStored(const Stored& stored) {
    // Setting a control would otherwise emit its signal and store the shown value. A file with 90
    // seconds shows as 2 minutes and would be rewritten to 120 merely by being displayed.
    const QSignalBlocker a(use_), b(wait_), c(askPassword_);
    use_->setChecked(stored.settings.active);
    wait_->setValue(wholeMinutes(stored.settings.waitSeconds));
    askPassword_->setChecked(stored.settings.usePassword);
    noPassword_->setVisible(!stored.passwordSet);
    shown_ = stored;
}

void SettingsWindow::follow() {
    const Stored now = readStored();
    // The controls are left alone while nothing has changed; setting the wait every second would
    // wipe out a number still being typed.
    if (now != shown_) showStored(now);
}

// After a failed write the re-read below puts the control back to the value still in the file.
void SettingsWindow::store(const char* valueName, long number) {
    std::string error;
    if (!writeDesktopNumber(valueName, number, error)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The setting could not be saved:\n%1").arg(QString::fromStdString(error)));
    }
    // The controls show what is really stored, and what follows is a change
    // of someone else's.
    showStored(readStored());
}

// Said again at the moment the box is ticked, with the way out at hand.
void SettingsWindow::tellNoPassword() {
    QMessageBox box(QMessageBox::Warning, tr("No password is set"),
                    tr("No password is set, so the saver asks for none and any key ends it.\n\n"
                       "Set one with Password…, and the saver asks for it from its next start."),
                    QMessageBox::Close, this);
    QPushButton* setOne = box.addButton(tr("Set a &password…"), QMessageBox::AcceptRole);
    // Enter chooses to set a password; Escape counts as Close and leaves the box ticked.
    box.setDefaultButton(setOne);
    box.exec();
    if (box.clickedButton() == setOne) changePassword();
}

void SettingsWindow::changePassword() {
    // Looks at the files as soon as the dialog ends, so the note about a missing password need not
    // wait for the next tick.
    runTarv(password_, {QStringLiteral("/A"), QString::number(winId())}, [this] { follow(); });
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // May come more than once in the window's life; start() does nothing when the preview already
    // runs.
    startPreview();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    if (!previewHost_->running()) {
        event->accept();
        return;
    }
    // Closed once the preview has ended, within a frame of it.
    event->ignore();
    // The callback brings control back to closeEvent(); by then the process is no longer running,
    // so the second attempt is accepted. Quitting earlier would leave the preview to be killed by
    // PreviewHost's destructor.
    previewHost_->stop([this] { close(); });
}

void SettingsWindow::startPreview() {
    QString error;
    if (previewHost_->start(error)) {
        status_->clear();
    } else {
        status_->setText(error);
        std::cerr << "tarv-settings: " << error.toStdString() << std::endl;
    }
}

// `run` refers to the button's member, so the process object made on first use is kept and used
// again. When a run is still going, the new `then` is dropped and the earlier one stays in force;
// otherwise `then` is called on failure as well as at the end, and callers can rely on it to
// restore their state.
void SettingsWindow::runTarv(QProcess*& run, const QStringList& arguments, std::function<void()> then) {
    if (run != nullptr && run->state() != QProcess::NotRunning) {
        // Its window is open, perhaps behind this one.
        raiseWindowsOf(run->processId());
        return;
    }
    const QString program = findTarvProgram();
    if (program.isEmpty()) {
        tellCannotRun(tarvNotFoundText());
        if (then) then();
        return;
    }
    if (run == nullptr) {
        run = new QProcess(this);
        run->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    // Removes the handler of the previous run; otherwise its callback would be called again when
    // this one finishes.
    run->disconnect(this);
    connect(run, &QProcess::finished, this, [then] {
        if (then) then();
    });
    run->start(program, arguments);
    // A program that fails to start emits no finished signal, so `then` has to be called here.
    if (!run->waitForStarted()) {
        tellCannotRun(tr("%1 could not be started: %2").arg(program, run->errorString()));
        if (then) then();
    }
}

void SettingsWindow::tellCannotRun(const QString& reason) {
    // Stays readable after the message box is closed, until startPreview() next succeeds and
    // clears it.
    status_->setText(reason);
    std::cerr << "tarv-settings: " << reason.toStdString() << std::endl;
    QMessageBox::warning(this, windowTitle(), reason);
}

}  // namespace tarv::host
