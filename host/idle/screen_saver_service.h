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
    // The arguments under the names the interface's documentation gives
    // them; Qt would call the answers arg_0.
    Q_CLASSINFO("D-Bus Introspection",
                "  <interface name=\"org.freedesktop.ScreenSaver\">\n"
                "    <method name=\"Inhibit\">\n"
                "      <arg name=\"application_name\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"reason_for_inhibit\" type=\"s\" direction=\"in\"/>\n"
                "      <arg name=\"cookie\" type=\"u\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"UnInhibit\">\n"
                "      <arg name=\"cookie\" type=\"u\" direction=\"in\"/>\n"
                "    </method>\n"
                "    <method name=\"SimulateUserActivity\"/>\n"
                "    <method name=\"GetActive\">\n"
                "      <arg name=\"active\" type=\"b\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"SetActive\">\n"
                "      <arg name=\"active\" type=\"b\" direction=\"in\"/>\n"
                "      <arg name=\"accepted\" type=\"b\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"GetActiveTime\">\n"
                "      <arg name=\"seconds\" type=\"u\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"GetSessionIdleTime\">\n"
                "      <arg name=\"seconds\" type=\"u\" direction=\"out\"/>\n"
                "    </method>\n"
                "    <method name=\"Lock\"/>\n"
                "    <signal name=\"ActiveChanged\">\n"
                "      <arg name=\"new_value\" type=\"b\"/>\n"
                "    </signal>\n"
                "  </interface>\n")
public:
    ScreenSaverService(SaverLauncher& launcher, XScreenSaver& x);

    // Takes the name on the session bus. While another program owns it,
    // says so once, waits in the bus's queue for it and leaves the idle
    // start to that program. Without a bus, says so once.
    void publish();

public slots:
    uint Inhibit(const QString& application_name, const QString& reason_for_inhibit);
    void UnInhibit(uint cookie);
    void SimulateUserActivity();
    bool GetActive();
    bool SetActive(bool active);
    uint GetActiveTime();
    uint GetSessionIdleTime();
    void Lock();

signals:
    void ActiveChanged(bool new_value);

private:
    SaverLauncher& launcher_;
    XScreenSaver& x_;
    QDBusServiceWatcher* callers_ = nullptr;
    bool standingBy_ = false;
};

}  // namespace tarv::host
