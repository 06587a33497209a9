// The program: a screen saver that the host starts with one switch.
#include "app/program_forms.h"
#include "app/startup.h"
#include "password/data_files.h"
#include "platform/command_line.h"
#include "platform/forms/qt/device_pixels.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/form.h"
#include "platform/saver_status.h"
#include "platform/session_bus.h"
#include "platform/x11/display.h"
#include "platform/x11/reset_as_key.h"
#include "platform/x11/wayland_session.h"
#include "platform/x11/x11_system.h"
#include "saver/form1.h"
#include "shared/shared_state.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The title and version the host knows the saver by.
constexpr const char* applicationTitle = "SCRSAVE:TARV";
constexpr const char* applicationVersion = "1.01.0001";

// Once the saver shows, its only end is its own close, which leaves
// through _Exit. An exit() from anywhere else (Qt's and Xlib's when the X
// connection breaks) ends it unclosed, and the host must know: it starts a
// lock again. _Exit is the one way to change the status from here.
void endUnclosed() { std::_Exit(tarv::saverEndedUnclosedStatus); }

// Why the program cannot run in this mode on the display it was given, or
// nothing when it can. The full-screen saver holds the keyboard and the
// pointer of an X display, so nothing but X11 will do for it.
std::optional<std::string> displayProblem(bool saver) {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (saver && platform != "xcb")
        return "/S runs only on X11, but QT_QPA_PLATFORM is \"" + platform.toStdString() + "\"";
    if (platform != "xcb") return std::nullopt;
    return tarv::x11::displayUnavailable();
}

// On a Wayland session the saver's grabs hold only X clients: with the
// password asked it would look locked while every other window still
// takes the keys. It says so and ends before any window of it maps.
[[noreturn]] void refuseToLockWayland(const std::string& how) {
    std::fprintf(stderr,
                 "tarv: cannot lock a Wayland session (%s): Wayland windows and the compositor still get "
                 "every key; use the session's own screen locker\n",
                 how.c_str());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {
    // The argument text is the program's own: Qt sees none of it, so that
    // no "-platform" or "-display" among it can move the saver away from
    // the display it was given.
    tarv::setCommandLine(argc, argv);
    // A switch of no mode opens nothing, display or not.
    if (!tarv::SelectsAMode(tarv::Command())) return EXIT_SUCCESS;

    // An X11 saver: on a Wayland session it runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt draws its windows (the dialogs) through plain image requests, not
    // shared memory: a shared segment comes with a file descriptor passed
    // on the X connection, and under load that passing has broken the
    // connection while a dialog opened, ending the program and its lock.
    // The saver's own drawing never used it.
    qputenv("QT_XCB_NO_MITSHM", "1");
    // The screen's own pixels at any desktop scale: see device_pixels.h.
    tarv::forms::useDevicePixels();
    // Nothing of the saver's needs a bus; Qt's accessibility bridge would
    // start one that outlives the saver.
    tarv::useNoSessionBusUnlessTheUserHasOne();
    if (const auto problem = displayProblem(tarv::SelectsTheSaver(tarv::Command()))) {
        std::fprintf(stderr, "tarv: %s\n", problem->c_str());
        return EXIT_FAILURE;
    }

    // Asked on a connection of its own, before Qt opens the display.
    const auto wayland = tarv::SelectsTheSaver(tarv::Command()) ? tarv::x11::waylandSession() : std::nullopt;

    // No display name: Qt would append it to every window title, and the
    // saver's exact title is what a second instance looks for.
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(applicationVersion);
    // Controls that need a native window of their own get one; their
    // siblings need none.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    tarv::forms::useQtForms();

    tarv::useTheUsersDataFiles();
    tarv::x11::X11System system;
    tarv::installPlatformCalls(&system);
    tarv::installRuntimeServices(&system);
    tarv::forms::installWindowSystem(&system);

    tarv::ProgramForms programForms([&](tarv::Form1& saver) {
        // The screen counts as locked when the close gate would ask for
        // the password.
        const auto locked = [] { return !tarv::shared.pwd.empty() && tarv::shared.usePwd != 0; };
        system.setLockedWindow({static_cast<unsigned long>(saver.hWnd()), locked});
        // The load handler reads the protection; the window maps only
        // when it is shown.
        saver.Load();
        if (wayland && locked()) refuseToLockWayland(*wayland);
        std::atexit(endUnclosed);
        // A write to an X connection that another client broke must fail
        // and be told as such, not kill the saver with SIGPIPE first.
        std::signal(SIGPIPE, SIG_IGN);
        tarv::x11::takeResetsAsKeys(static_cast<unsigned long>(saver.hWnd()));
        saver.Show();
    });
    const tarv::ModeForms forms = programForms.modes();

    try {
        tarv::Main(forms);
    } catch (const tarv::StartupError& error) {
        std::fprintf(stderr, "tarv: %s\n", error.what());
        return EXIT_FAILURE;
    }
    if (tarv::forms::loadedFormCount() == 0) return EXIT_SUCCESS;
    const int status = application.exec();
    // The last form is gone and nothing is left to do: end here, as the
    // saver does. Qt's teardown would first read the whole font
    // configuration, which a preview never needed, and keep a host that
    // asked it to go waiting a tenth of a second longer.
    system.Flush();
    std::fflush(nullptr);
    std::_Exit(status);
}
