#pragma once

// Starts `tarv /S` when the session has been idle for the configured wait,
// unless something inhibits it, and keeps at most one running.

#include "host/common/desktop_settings.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <map>

class QProcess;

namespace tarv::host {

class XScreenSaver;

class SaverLauncher : public QObject {
    Q_OBJECT
public:
    explicit SaverLauncher(XScreenSaver& x);
    ~SaverLauncher() override;

    void Apply(const DesktopSettings& settings);

    // Starts the saver now, whatever the settings and inhibitions say (a lock
    // request or a call on the bus); false when it cannot be started.
    bool StartNow();
    bool Active() const { return process_ != nullptr; }
    // Seconds since the running saver started; 0 when none runs.
    unsigned ActiveSeconds() const;

    // An inhibition holds the saver off until it is released; the cookie is
    // never 0 and unique among those held.
    unsigned Inhibit(const QString& holder);
    bool UnInhibit(unsigned cookie);
    // Releases every inhibition of the holder (a client that left the bus).
    void ReleaseAllOf(const QString& holder);

signals:
    void ActiveChanged(bool active);

private:
    void OnIdle();
    void Finished(int exitCode, int exitStatus);
    void UpdateSuspension();

    XScreenSaver& x_;
    DesktopSettings settings_;
    bool applied_ = false;
    QProcess* process_ = nullptr;
    QDateTime startedAt_;
    bool announced_ = false;  // ActiveChanged(true) went out for the running saver
    std::map<unsigned, QString> inhibitions_;
    unsigned nextCookie_ = 1;
    // After a saver that failed, the next start waits at least this long,
    // doubling with each failure in a row.
    int holdOffSeconds_ = 0;
    QDateTime heldOffUntil_;
};

}  // namespace tarv::host
