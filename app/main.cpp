// The program: a screen saver that the host starts with one switch.
#include "app/startup.h"
#include "platform/command_line.h"
#include "platform/forms/form.h"
#include "platform/x11/x11_system.h"
#include "saver/form1.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The title and version the host knows the saver by.
constexpr const char* applicationTitle = "SCRSAVE:TARV";
constexpr const char* applicationVersion = "1.01.0001";

bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb";
}

}  // namespace

int main(int argc, char** argv) {
    // An X11 saver: on a Wayland session it runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (!displayAvailable()) {
        std::fputs("tarv: no X display: DISPLAY is not set\n", stderr);
        return EXIT_FAILURE;
    }

    // No display name: Qt would append it to every window title, and the
    // saver's exact title is what a second instance looks for.
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(applicationVersion);
    // Controls that need a native window of their own get one; their
    // siblings need none.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    tarv::setCommandLine(argc, argv);

    tarv::x11::X11System system;
    tarv::installSystem(&system);
    tarv::forms::setLastFormUnloadedHandler([] { QCoreApplication::quit(); });

    std::unique_ptr<tarv::Form1> saver;
    tarv::ModeForms forms;
    forms.showSaver = [&] {
        saver = std::make_unique<tarv::Form1>();
        saver->Show();
    };

    try {
        tarv::Main(forms);
    } catch (const tarv::StartupError& error) {
        std::fprintf(stderr, "tarv: %s\n", error.what());
        return EXIT_FAILURE;
    }
    if (tarv::forms::loadedFormCount() == 0) return EXIT_SUCCESS;
    return application.exec();
}
