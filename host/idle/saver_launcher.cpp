#include "host/idle/saver_launcher.h"

#include "host/common/tarv_program.h"
#include "host/idle/x_screen_saver.h"

#include <QProcess>

#include <algorithm>
#include <iostream>

namespace tarv::host {

namespace {

constexpr int firstHoldOffSeconds = 2;
constexpr int longestHoldOffSeconds = 300;

void logLine(const QString& line) { std::cerr << "tarv-idle: " << line.toStdString() << std::endl; }

}  // namespace

SaverLauncher::SaverLauncher(XScreenSaver& x) : x_(x) {
    connect(&x_, &XScreenSaver::SaverOn, this, &SaverLauncher::OnIdle);
    connect(&x_, &XScreenSaver::LockRequested, this, &SaverLauncher::StartNow);
}

SaverLauncher::~SaverLauncher() {
    // A saver still running when tarv-idle ends goes on: it may be a lock
    // screen, and ending it would open it. Deleting its QProcess would kill it.
    if (process_ != nullptr) {
        process_->disconnect(this);
        process_->setParent(nullptr);
        process_ = nullptr;
    }
}

void SaverLauncher::Apply(const DesktopSettings& settings) {
    if (applied_ && settings.active == settings_.active && settings.waitSeconds == settings_.waitSeconds)
        return;
    settings_ = settings;
    applied_ = true;
    // Switched off, the server gets its own settings back.
    x_.SetTimeout(settings_.active ? settings_.waitSeconds : 0);
}

void SaverLauncher::OnIdle() {
    if (!settings_.active) return;  // the server's own saver, as the user had it
    const bool heldOff = heldOffUntil_.isValid() && QDateTime::currentDateTimeUtc() < heldOffUntil_;
    if (!Active() && inhibitions_.empty() && !heldOff) {
        StartNow();
    } else {
        x_.Reset();  // no blank screen instead of the saver
    }
}

bool SaverLauncher::StartNow() {
    if (Active()) return true;
    const QString program = findTarvProgram();
    if (program.isEmpty()) {
        logLine(tarvNotFoundText());
        x_.Reset();
        return false;
    }
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({QStringLiteral("/S")});
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { Finished(code, status); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) Finished(-1, QProcess::CrashExit);
    });
    startedAt_ = QDateTime::currentDateTimeUtc();
    process_->start();
    if (process_ == nullptr) return false;  // it failed at once and is handled
    UpdateSuspension();
    x_.Reset();  // the server's saver off, so tarv's window shows
    announced_ = true;
    emit ActiveChanged(true);
    return true;
}

void SaverLauncher::Finished(int exitCode, int exitStatus) {
    if (process_ == nullptr) return;
    QProcess* ended = process_;
    process_ = nullptr;
    if (exitStatus == QProcess::NormalExit && exitCode == 0) {
        holdOffSeconds_ = 0;
        heldOffUntil_ = {};
    } else {
        if (ended->error() == QProcess::FailedToStart) {
            logLine(
                QStringLiteral("%1 /S could not be started: %2").arg(ended->program(), ended->errorString()));
        } else if (exitStatus == QProcess::CrashExit) {
            logLine(
                QStringLiteral("%1 /S crashed; it starts again at the next idle time").arg(ended->program()));
        } else {
            logLine(QStringLiteral("%1 /S ended with status %2; it starts again at the next idle time")
                        .arg(ended->program())
                        .arg(exitCode));
        }
        holdOffSeconds_ = std::clamp(holdOffSeconds_ * 2, firstHoldOffSeconds, longestHoldOffSeconds);
        heldOffUntil_ = QDateTime::currentDateTimeUtc().addSecs(holdOffSeconds_);
    }
    ended->deleteLater();
    // The next start is a whole wait away, never straight after this one.
    x_.Reset();
    UpdateSuspension();
    if (announced_) emit ActiveChanged(false);
    announced_ = false;
}

unsigned SaverLauncher::ActiveSeconds() const {
    if (!Active()) return 0;
    return static_cast<unsigned>(std::max<qint64>(0, startedAt_.secsTo(QDateTime::currentDateTimeUtc())));
}

unsigned SaverLauncher::Inhibit(const QString& holder) {
    while (nextCookie_ == 0 || inhibitions_.contains(nextCookie_)) ++nextCookie_;
    const unsigned cookie = nextCookie_++;
    inhibitions_[cookie] = holder;
    UpdateSuspension();
    return cookie;
}

bool SaverLauncher::UnInhibit(unsigned cookie) {
    const bool held = inhibitions_.erase(cookie) == 1;
    UpdateSuspension();
    return held;
}

void SaverLauncher::ReleaseAllOf(const QString& holder) {
    std::erase_if(inhibitions_, [&](const auto& entry) { return entry.second == holder; });
    UpdateSuspension();
}

void SaverLauncher::UpdateSuspension() {
    // While the saver runs or anything inhibits it the server's timer rests;
    // when it goes again, a session idle for longer than the wait starts the
    // saver at once.
    x_.Suspend(Active() || !inhibitions_.empty());
}

}  // namespace tarv::host
