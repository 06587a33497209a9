#pragma once

// Starts `tarv /S` when the session has been idle for the configured wait,
// unless something inhibits it, and keeps at most one running. A lock (a
// saver with protection on and a password set) that ends without being
// closed is started again at once.

#include "host/common/desktop_settings.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/types.h>

#include <deque>
#include <map>

class QProcess;
class QSocketNotifier;

namespace tarv::host {

class XScreenSaver;

class SaverLauncher : public QObject {
    Q_OBJECT
public:
    explicit SaverLauncher(XScreenSaver& x);
    ~SaverLauncher() override;

    // Called every second with the settings as stored.
    void apply(const DesktopSettings& settings);
    // While another program serves the desktop's screen saver, the idle
    // start is its own: tarv-idle leaves the server's timer as it found it.
    // Explicit requests (a lock) still start tarv.
    void standBy(bool standingBy);

    // Starts the saver now, whatever the settings and inhibitions say (a lock
    // request or a call on the bus); false when it cannot be started.
    bool startNow();
    bool active() const { return process_ != nullptr || adopted_ != nullptr; }
    // Waits for a saver that is already on the screen (started by hand, or
    // by a tarv-idle that ended) as for one of ours; false when there is none.
    bool adoptRunningSaver();
    // Seconds since the running saver started; 0 when none runs.
    unsigned activeSeconds() const;

    // An inhibition holds the saver off until its holder releases it; the
    // cookie is never 0 and unique among those held.
    unsigned inhibit(const QString& holder);
    // False, and the inhibition holds, for a cookie the caller does not hold.
    bool unInhibit(unsigned cookie, const QString& caller);
    // Releases every inhibition of the holder (a client that left the bus).
    void releaseAllOf(const QString& holder);

    // A client on the bus counts the session as used: the timer starts
    // again, and a running saver hears of it as of a key.
    void simulateUserActivity();

signals:
    void activeChanged(bool active);

private:
    void onIdle();
    void setServerTimeout();
    // Starts the process; false when it could not be started.
    bool launch();
    void finished(int exitCode, int exitStatus);
    // A lock ended without being closed: it starts again at once, or after
    // a hold-off when it keeps ending. True when a new one runs.
    bool relock(const QString& why);
    void holdOffAfterFailure();
    void updateSuspension();
    // A reset of the session reaches the running saver as a key would.
    void tellSaverOfReset();

    XScreenSaver& x_;
    DesktopSettings settings_;
    bool applied_ = false;
    bool standingBy_ = false;
    QProcess* process_ = nullptr;
    // A saver that was running before we came: not our child, so its end
    // comes through a descriptor of the process (its status never does).
    QSocketNotifier* adopted_ = nullptr;
    pid_t adoptedPid_ = 0;
    bool isLock_ = false;  // the running saver asks for a password to close
    QDateTime startedAt_;
    bool announced_ = false;  // activeChanged(true) went out for the running saver
    std::map<unsigned, QString> inhibitions_;
    unsigned nextCookie_ = 1;
    // After a saver that failed, the next start waits at least this long,
    // doubling with each failure in a row.
    int holdOffSeconds_ = 0;
    QDateTime heldOffUntil_;
    // When locks ended unclosed within the last minute.
    std::deque<QDateTime> lockEnds_;
    QTimer relockTimer_;
};

}  // namespace tarv::host
