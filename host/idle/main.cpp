// tarv-idle: starts the tarv screen saver when the X session is idle.
#include "host/common/desktop_settings.h"
#include "host/common/tarv_program.h"
#include "host/idle/saver_launcher.h"
#include "host/idle/screen_saver_service.h"
#include "host/idle/termination_signals.h"
#include "host/idle/x_screen_saver.h"
#include "password/data_files.h"
#include "platform/session_bus.h"
#include "platform/x11/wayland_session.h"

#include <QCoreApplication>
#include <QTimer>

#include <unistd.h>

#include <iostream>
#include <string>

namespace {

constexpr const char* usageText =
    "usage: tarv-idle [--lock]\n"
    "  Starts \"tarv /S\" when the X session has been idle for the wait set in\n"
    "  tarv-settings, and serves org.freedesktop.ScreenSaver on the session bus.\n"
    "  --lock  starts the saver now (through the tarv-idle of this display, else directly)\n";

// The settings file is small and read again only when it changed, so a
// look every second costs nothing and needs no folder to watch.
constexpr int settingsLookMs = 1000;

// Without a tarv-idle on the display, --lock runs the saver itself.
int runSaverDirectly() {
    const QString program = tarv::host::findTarvProgram();
    if (program.isEmpty()) {
        std::cerr << "tarv-idle: " << tarv::host::tarvNotFoundText().toStdString() << std::endl;
        return 1;
    }
    const std::string path = program.toStdString();
    ::execl(path.c_str(), path.c_str(), "/S", static_cast<char*>(nullptr));
    std::cerr << "tarv-idle: cannot run " << path << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Without the user's session bus it goes on without the service rather
    // than start a bus daemon that outlives it.
    tarv::useNoSessionBusUnlessTheUserHasOne();
    QCoreApplication app(argc, argv);
    tarv::useTheUsersDataFiles();
    const QStringList arguments = app.arguments().mid(1);
    const bool lock = arguments == QStringList{QStringLiteral("--lock")};
    if (!arguments.isEmpty() && !lock) {
        std::cerr << usageText;
        return arguments == QStringList{QStringLiteral("--help")} ? 0 : 2;
    }

    // On Wayland the X server's idle time counts only X clients' input:
    // it would start the saver while the user types in Wayland windows.
    if (const auto wayland = tarv::x11::waylandSession()) {
        if (lock) return runSaverDirectly();  // tarv itself refuses to lock there
        std::cerr << "tarv-idle: cannot watch the session's idle time on Wayland (" << *wayland
                  << "); it starts nothing: use the session's own screen saver and locker" << std::endl;
        return 0;
    }

    std::string error;
    auto x = tarv::host::XScreenSaver::open(error);
    if (!x) {
        std::cerr << "tarv-idle: " << error << std::endl;
        return 1;
    }
    if (lock) return x->sendLockRequest() ? 0 : (x.reset(), runSaverDirectly());
    if (!x->claimDisplay()) {
        std::cerr << "tarv-idle: another tarv-idle already runs on the display " << x->displayName()
                  << std::endl;
        return 1;
    }

    tarv::host::TerminationSignals termination;
    tarv::host::SaverLauncher launcher(*x);
    launcher.apply(tarv::host::readDesktopSettings());
    launcher.adoptRunningSaver();  // one that a tarv-idle before us started
    tarv::host::ScreenSaverService service(launcher, *x);
    service.publish();

    QTimer settingsLook;
    QObject::connect(&settingsLook, &QTimer::timeout, &launcher,
                     [&] { launcher.apply(tarv::host::readDesktopSettings()); });
    settingsLook.start(settingsLookMs);

    const int status = app.exec();
    return status;  // x goes last and puts the server's settings back
}
