#pragma once

// org.freedesktop.ScreenSaver on the session bus: the interface through
// which browsers and video players keep the screen on, and desktops lock it.

#include <QDBusContext>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

namespace tarv::host {

class SaverLauncher;
class XScreenSaver;

class ScreenSaverService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    ScreenSaverService(SaverLauncher& launcher, XScreenSaver& x);

    // Takes the name on the session bus unless another program owns it;
    // then, or without a bus, says so once on stderr and serves nothing.
    void Publish();

public slots:
    uint Inhibit(const QString& application_name, const QString& reason_for_inhibit);
    void UnInhibit(uint cookie);
    void SimulateUserActivity();
    bool GetActive();
    bool SetActive(bool e);
    uint GetActiveTime();
    uint GetSessionIdleTime();
    void Lock();

signals:
    void ActiveChanged(bool new_value);

private:
    SaverLauncher& launcher_;
    XScreenSaver& x_;
    QDBusServiceWatcher* callers_ = nullptr;
};

}  // namespace tarv::host
