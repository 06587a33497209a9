/*
 * Keeps one tarv process drawing into a widget of the panel and ends it by repeated close
 * requests, with a kill as the last resort. A stop sets stopping_ and starts the timer; the
 * process's finished signal leads to ended(), which clears that state, runs the callbacks that
 * were waiting and carries out a start requested meanwhile. Callers therefore learn of the end
 * through their callback and not from the return of stop().
 */
#include "host/settings/preview_host.h"

#include "host/common/tarv_program.h"
#include "host/settings/other_windows.h"

#include <QCoreApplication>
#include <QWidget>

#include <iostream>

namespace tarv::host {

namespace {

// The preview ends at its next frame tick, 200 ms after the request at most.
// One that has only just started may not have put its window into the area
// yet, and a request sent to no window reaches nobody: ask again every 50 ms,
// for two seconds.
constexpr int askAgainMs = 50;
// 2000 / 50 gives 40 requests: the first at once from stop(), the others on timer ticks. The tick
// after them, about two seconds in, kills the process.
constexpr int timesToAsk = 2000 / askAgainMs;
constexpr int forceWaitMs = 1000;

}  // namespace

PreviewHost::PreviewHost(QWidget& area, QObject* parent) : QObject(parent), area_(area) {
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    askAgainTimer_.setInterval(askAgainMs);
    connect(&askAgainTimer_, &QTimer::timeout, this, &PreviewHost::askAgain);
    connect(&process_, &QProcess::finished, this, &PreviewHost::ended);
}

PreviewHost::~PreviewHost() {
    // Must come before the kill: otherwise the forced end would reach ended(), which runs
    // callbacks and may start a new preview on an object being destroyed.
    process_.disconnect(this);
    if (process_.state() == QProcess::NotRunning) return;
    std::cerr << "tarv-settings: the preview still runs as the panel ends; it is ended by force" << std::endl;
    process_.kill();
    process_.waitForFinished(forceWaitMs);
}

bool PreviewHost::running() const { return process_.state() != QProcess::NotRunning; }

bool PreviewHost::start(QString& error) {
    // True here means only that the start is noted. If it fails later, ended() reports it on
    // stderr, as this caller's `error` is long gone.
    if (stopping_) {
        startWhenEnded_ = true;
        return true;
    }
    if (running()) return true;
    const QString program = findTarvProgram();
    if (program.isEmpty()) {
        error = tarvNotFoundText();
        return false;
    }
    process_.start(program, {QStringLiteral("/P"), QString::number(area_.winId())});
    if (!process_.waitForStarted()) {
        error = QCoreApplication::translate("tarv::host", "%1 could not be started: %2")
                    .arg(program, process_.errorString());
        return false;
    }
    return true;
}

void PreviewHost::stop(std::function<void()> then) {
    if (!running()) {
        if (then) then();
        return;
    }
    if (then) whenEnded_.push_back(std::move(then));
    // The latest wish counts: a stop cancels a start that was waiting for the old preview to go.
    startWhenEnded_ = false;
    // A further stop only adds its callback; the count of requests runs on.
    if (stopping_) return;
    stopping_ = true;
    forced_ = false;
    asked_ = 0;
    askAgain();
    askAgainTimer_.start();
}

void PreviewHost::askAgain() {
    if (asked_++ < timesToAsk) {
        askChildrenToClose(area_.winId());
        return;
    }
    askAgainTimer_.stop();
    std::cerr << "tarv-settings: the preview did not end when asked; it is ended by force" << std::endl;
    forced_ = true;
    process_.kill();
}

void PreviewHost::ended() {
    askAgainTimer_.stop();
    // Cleared before the callbacks run, so that one of them may call start() or stop() afresh.
    stopping_ = false;
    const bool failed = process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0;
    if (failed && !forced_) {
        std::cerr << "tarv-settings: the preview ended with status " << process_.exitCode() << std::endl;
    }
    std::vector<std::function<void()>> then;
    // Run from a list of their own, since a callback that calls stop() may add to whenEnded_
    // during the loop.
    then.swap(whenEnded_);
    for (const auto& f : then) f();
    if (startWhenEnded_) {
        startWhenEnded_ = false;
        QString error;
        if (!start(error)) std::cerr << "tarv-settings: " << error.toStdString() << std::endl;
    }
}

}  // namespace tarv::host
