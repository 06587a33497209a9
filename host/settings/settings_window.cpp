#include "host/settings/settings_window.h"

#include "host/common/tarv_program.h"
#include "host/settings/preview_host.h"
#include "host/settings/settings_layout.h"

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

int wholeMinutes(int seconds) { return std::clamp((seconds + 59) / 60, 1, longestWaitMinutes); }

}  // namespace

SettingsWindow::SettingsWindow() {
    setWindowTitle(tr("Screen Saver"));
    setFixedSize(layout::window);
    Build();
    Show(ReadDesktopSettings());
}

SettingsWindow::~SettingsWindow() {
    // Dialogs of tarv still open stay open; deleting their runs would kill them.
    for (QProcess* run : {about_, password_, test_}) {
        if (run != nullptr && run->state() != QProcess::NotRunning) run->setParent(nullptr);
    }
}

void SettingsWindow::Build() {
    auto* bezel = new QFrame(this);
    bezel->setGeometry(layout::bezel);
    bezel->setFrameStyle(QFrame::Box | QFrame::Raised);
    bezel->setStyleSheet(QStringLiteral("QFrame { background: #808080; }"));

    // A native window of its own, black, which the preview covers.
    preview_ = new QWidget(this);
    preview_->setAttribute(Qt::WA_NativeWindow);
    preview_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    preview_->setAutoFillBackground(true);
    QPalette black = preview_->palette();
    black.setColor(QPalette::Window, Qt::black);
    preview_->setPalette(black);
    preview_->setGeometry(layout::preview);
    previewHost_ = new PreviewHost(*preview_);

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
    wait_->setRange(1, longestWaitMinutes);
    // A typed number is stored once it is complete (Enter, Tab, leaving the
    // box), not digit by digit; the arrows store each step.
    wait_->setKeyboardTracking(false);
    waitLabel->setBuddy(wait_);
    auto* minutes = new QLabel(tr("minutes"), group);
    minutes->setGeometry(layout::minutes);

    askPassword_ = new QCheckBox(tr("Ask for the &password"), group);
    askPassword_->setGeometry(layout::askPassword);

    auto* about = new QPushButton(tr("&About…"), group);
    about->setGeometry(layout::about);
    auto* password = new QPushButton(tr("Pass&word…"), group);
    password->setGeometry(layout::password);
    auto* test = new QPushButton(tr("&Test"), group);
    test->setGeometry(layout::test);

    auto* close = new QPushButton(tr("Close"), this);
    close->setGeometry(layout::close);
    close->setDefault(true);

    connect(use_, &QCheckBox::toggled, this, [this](bool on) { Store(activeValue, on ? 1 : 0); });
    connect(wait_, &QSpinBox::valueChanged, this, [this](int value) { Store(timeOutValue, value * 60L); });
    connect(askPassword_, &QCheckBox::toggled, this,
            [this](bool on) { Store(usePasswordValue, on ? 1 : 0); });
    connect(about, &QPushButton::clicked, this, [this] { RunTarv(about_, {QStringLiteral("/C")}); });
    connect(password, &QPushButton::clicked, this, [this] {
        RunTarv(password_, {QStringLiteral("/A"), QString::number(winId())});
    });
    connect(test, &QPushButton::clicked, this, [this] {
        // The saver and the preview never run at once: the preview would
        // show through nothing and only cost time.
        previewHost_->Stop();
        RunTarv(test_, {QStringLiteral("/S")}, [this] {
            if (isVisible()) StartPreview();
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

void SettingsWindow::Show(const DesktopSettings& settings) {
    const QSignalBlocker a(use_), b(wait_), c(askPassword_);
    use_->setChecked(settings.active);
    wait_->setValue(wholeMinutes(settings.waitSeconds));
    askPassword_->setChecked(settings.usePassword);
}

void SettingsWindow::Store(const char* valueName, long number) {
    std::string error;
    if (WriteDesktopNumber(valueName, number, error)) return;
    QMessageBox::warning(this, windowTitle(),
                         tr("The setting could not be saved:\n%1").arg(QString::fromStdString(error)));
    Show(ReadDesktopSettings());  // the controls show what is really stored
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StartPreview();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    previewHost_->Stop();
    event->accept();
}

void SettingsWindow::StartPreview() {
    QString error;
    if (previewHost_->Start(error)) {
        status_->clear();
    } else {
        status_->setText(error);
        std::cerr << "tarv-settings: " << error.toStdString() << std::endl;
    }
}

void SettingsWindow::RunTarv(QProcess*& run, const QStringList& arguments, std::function<void()> then) {
    if (run != nullptr && run->state() != QProcess::NotRunning) return;  // its window is open
    const QString program = FindTarvProgram();
    if (program.isEmpty()) {
        TellCannotRun(TarvNotFoundText());
        if (then) then();
        return;
    }
    if (run == nullptr) {
        run = new QProcess(this);
        run->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    run->disconnect(this);
    connect(run, &QProcess::finished, this, [then] {
        if (then) then();
    });
    run->start(program, arguments);
    if (!run->waitForStarted()) {
        TellCannotRun(tr("%1 could not be started: %2").arg(program, run->errorString()));
        if (then) then();
    }
}

void SettingsWindow::TellCannotRun(const QString& reason) {
    status_->setText(reason);
    std::cerr << "tarv-settings: " << reason.toStdString() << std::endl;
    QMessageBox::warning(this, windowTitle(), reason);
}

}  // namespace tarv::host
