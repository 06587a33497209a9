// tarv.scr: the screen saver as Windows' display settings and its screen
// saver service start it, with one switch (/s, /p <window>, /c[:<window>],
// /a <window>).
#include "app/program_forms.h"
#include "app/startup.h"
#include "platform/command_line.h"
#include "platform/forms/form.h"
#include "platform/forms/win32/message_loop.h"
#include "platform/forms/win32/win32_forms.h"
#include "platform/win32/program_command_line.h"
#include "platform/win32/win32_system.h"
#include "saver/form1.h"
#include "shared/shared_state.h"

#include <cstdio>
#include <cstdlib>

int main() {
    tarv::setCommandLine(tarv::argumentTextOfThisProgram());
    // A switch of no mode opens nothing.
    if (!tarv::SelectsAMode(tarv::Command())) return EXIT_SUCCESS;

    tarv::forms::win32::Win32WindowSystem windowSystem;
    tarv::forms::useWin32Forms();
    tarv::forms::installWindowSystem(&windowSystem);
    tarv::win32::Win32System system;
    tarv::installPlatformCalls(&system);
    tarv::installRuntimeServices(&system);

    // The saver's load covers the screen and announces the saver, whose
    // lock then holds the input until its unload ends the program.
    tarv::ProgramForms programForms([&](tarv::Form1& saver) {
        system.setSaverWindow(saver.hWnd());
        // The load announces the saver, which starts its lock, and reads
        // the protection.
        saver.Load();
        // Without its hooks a saver that asks for the password would look
        // locked while another program's window could still take the keys:
        // it takes its announcement back and ends before it shows.
        if (!tarv::shared.pwd.empty() && tarv::shared.usePwd != 0 && !system.saverLockHeld()) {
            saver.announceStopped();
            throw tarv::StartupError("not locking: without its hooks other programs could take the keys");
        }
        saver.Show();
    });
    try {
        tarv::Main(programForms.modes());
    } catch (const tarv::StartupError& error) {
        std::fprintf(stderr, "tarv: %s\n", error.what());
        return EXIT_FAILURE;
    }
    if (tarv::forms::loadedFormCount() == 0) return EXIT_SUCCESS;
    const int status = tarv::forms::runMessageLoop();
    std::fflush(nullptr);
    return status;
}
