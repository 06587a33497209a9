#include "host/idle/saver_launcher.h"

#include "host/common/tarv_program.h"
#include "host/idle/x_screen_saver.h"
#include "password/stored_password.h"
#include "platform/saver_status.h"

#include <QProcess>
#include <QSocketNotifier>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace tarv::host {

namespace {

constexpr int firstHoldOffSeconds = 2;
constexpr int longestHoldOffSeconds = 300;
// A lock that ends unclosed this often within this time is not started
// again at once: it cannot start, and would run in a loop.
constexpr std::size_t lockEndsAtOnce = 3;
constexpr int lockEndsWindowSeconds = 60;

void logLine(const QString& line) { std::cerr << "tarv-idle: " << line.toStdString() << std::endl; }

// The saver about to start asks for the password before it closes, as
// tarv itself decides it at its start.
bool savingLocks() { return readDesktopSettings().usePassword && !readStoredPassword().empty(); }

QString describeEnd(const QProcess& ended, int exitCode, int exitStatus) {
    const QString saver = ended.program() + QStringLiteral(" /S");
    if (ended.error() == QProcess::FailedToStart)
        return QStringLiteral("%1 could not be started: %2").arg(saver, ended.errorString());
    if (exitStatus == QProcess::CrashExit) return QStringLiteral("%1 crashed (signal %2)").arg(saver).arg(exitCode);
    const QString status = QStringLiteral("%1 ended with status %2").arg(saver).arg(exitCode);
    return exitCode == saverEndedUnclosedStatus ? status + QStringLiteral(" without being closed") : status;
}

}  // namespace

SaverLauncher::SaverLauncher(XScreenSaver& x) : x_(x) {
    connect(&x_, &XScreenSaver::saverOn, this, &SaverLauncher::onIdle);
    connect(&x_, &XScreenSaver::lockRequested, this, &SaverLauncher::startNow);
    connect(&x_, &XScreenSaver::sessionReset, this, &SaverLauncher::tellSaverOfReset);
    relockTimer_.setSingleShot(true);
    connect(&relockTimer_, &QTimer::timeout, this, &SaverLauncher::startNow);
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

bool SaverLauncher::adoptRunningSaver() {
    const pid_t pid = x_.runningSaver(findTarvProgram());
    if (pid == 0) return false;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0) {
        logLine(QStringLiteral("cannot wait for the saver already running (process %1): %2")
                    .arg(pid)
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    logLine(QStringLiteral("a saver is already running (process %1); tarv-idle waits for it").arg(pid));
    adopted_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    adoptedPid_ = pid;
    // Readable once the process has ended; how it ended is its parent's to
    // know, so its end counts as a close.
    connect(adopted_, &QSocketNotifier::activated, this, [this, descriptor] {
        adopted_->deleteLater();
        adopted_ = nullptr;
        adoptedPid_ = 0;
        ::close(descriptor);
        x_.reset();
        updateSuspension();
        if (announced_) emit activeChanged(false);
        announced_ = false;
    });
    startedAt_ = QDateTime::currentDateTimeUtc();
    updateSuspension();
    announced_ = true;
    emit activeChanged(true);
    return true;
}

void SaverLauncher::apply(const DesktopSettings& settings) {
    const bool changed =
        !applied_ || settings.active != settings_.active || settings.waitSeconds != settings_.waitSeconds;
    settings_ = settings;
    applied_ = true;
    if (changed) setServerTimeout();
    x_.followServer();
}

void SaverLauncher::standBy(bool standingBy) {
    standingBy_ = standingBy;
    setServerTimeout();
}

void SaverLauncher::setServerTimeout() {
    // Switched off, the server gets its own settings back.
    x_.setTimeout(settings_.active && !standingBy_ ? settings_.waitSeconds : 0);
}

void SaverLauncher::onIdle() {
    // Switched off: the server's own saver, as the user had it.
    if (!settings_.active || standingBy_) return;
    const bool heldOff = heldOffUntil_.isValid() && QDateTime::currentDateTimeUtc() < heldOffUntil_;
    if (!active() && inhibitions_.empty() && !heldOff) {
        startNow();
    } else {
        x_.reset();  // no blank screen instead of the saver
    }
}

bool SaverLauncher::startNow() {
    if (active()) return true;
    relockTimer_.stop();
    // A second tarv /S would end at once beside it.
    if (adoptRunningSaver()) return true;
    startedAt_ = QDateTime::currentDateTimeUtc();
    if (!launch()) return false;
    x_.reset();  // the server's saver off, so tarv's window shows
    updateSuspension();
    announced_ = true;
    emit activeChanged(true);
    return true;
}

bool SaverLauncher::launch() {
    const QString program = findTarvProgram();
    if (program.isEmpty()) {
        logLine(tarvNotFoundText());
        x_.reset();
        return false;
    }
    isLock_ = savingLocks();
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({QStringLiteral("/S")});
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { finished(code, status); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) finished(-1, QProcess::CrashExit);
    });
    process_->start();
    return process_ != nullptr;  // null: it failed at once and is handled
}

void SaverLauncher::finished(int exitCode, int exitStatus) {
    if (process_ == nullptr) return;
    QProcess* ended = process_;
    process_ = nullptr;
    ended->deleteLater();
    const bool closed = exitStatus == QProcess::NormalExit && exitCode == 0;
    if (closed) {
        holdOffSeconds_ = 0;
        heldOffUntil_ = {};
        lockEnds_.clear();
    } else if (isLock_) {
        // The server let go of the lock's grabs with its connection: the
        // desktop is open until a new lock holds them. Nothing else learns
        // of the gap: to the bus the saver stays active.
        if (relock(describeEnd(*ended, exitCode, exitStatus))) return;
    } else {
        logLine(describeEnd(*ended, exitCode, exitStatus) + QStringLiteral("; it starts again at the next idle time"));
        holdOffAfterFailure();
    }
    // The next start is a whole wait away, never straight after this one.
    x_.reset();
    updateSuspension();
    if (announced_) emit activeChanged(false);
    announced_ = false;
}

bool SaverLauncher::relock(const QString& why) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    lockEnds_.push_back(now);
    while (lockEnds_.front().secsTo(now) >= lockEndsWindowSeconds) lockEnds_.pop_front();
    if (lockEnds_.size() < lockEndsAtOnce) {
        logLine(why + QStringLiteral("; the lock starts again at once"));
        // A lock that cannot even start comes back here, and counts.
        return launch() || active();
    }
    holdOffAfterFailure();
    logLine(why + QStringLiteral("; %1 times within a minute, so the lock starts again in %2 s")
                      .arg(lockEnds_.size())
                      .arg(holdOffSeconds_));
    relockTimer_.start(holdOffSeconds_ * 1000);
    return false;
}

void SaverLauncher::holdOffAfterFailure() {
    holdOffSeconds_ = std::clamp(holdOffSeconds_ * 2, firstHoldOffSeconds, longestHoldOffSeconds);
    heldOffUntil_ = QDateTime::currentDateTimeUtc().addSecs(holdOffSeconds_);
}

unsigned SaverLauncher::activeSeconds() const {
    if (!active()) return 0;
    return static_cast<unsigned>(std::max<qint64>(0, startedAt_.secsTo(QDateTime::currentDateTimeUtc())));
}

unsigned SaverLauncher::inhibit(const QString& holder) {
    while (nextCookie_ == 0 || inhibitions_.contains(nextCookie_)) ++nextCookie_;
    const unsigned cookie = nextCookie_++;
    inhibitions_[cookie] = holder;
    updateSuspension();
    return cookie;
}

bool SaverLauncher::unInhibit(unsigned cookie, const QString& caller) {
    const auto held = inhibitions_.find(cookie);
    // Cookies are easy to guess: only the client that got one gives it back.
    if (held == inhibitions_.end() || held->second != caller) return false;
    inhibitions_.erase(held);
    updateSuspension();
    return true;
}

void SaverLauncher::releaseAllOf(const QString& holder) {
    std::erase_if(inhibitions_, [&](const auto& entry) { return entry.second == holder; });
    updateSuspension();
}

void SaverLauncher::updateSuspension() {
    // While the saver runs or anything inhibits it the server's timer rests;
    // when it goes again, a session idle for longer than the wait starts the
    // saver at once.
    x_.suspend(active() || !inhibitions_.empty());
    x_.watchResets(active());
}

void SaverLauncher::simulateUserActivity() {
    x_.reset();
    tellSaverOfReset();
}

void SaverLauncher::tellSaverOfReset() {
    const pid_t saver = process_ != nullptr ? static_cast<pid_t>(process_->processId()) : adoptedPid_;
    // tarv takes the signal as a key press; an adopted saver runs the same
    // program file (it was found by it).
    if (saver > 0) ::kill(saver, SIGUSR1);
}

}  // namespace tarv::host
