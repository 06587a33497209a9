#include "tests/host/idle_fixture.h"

#include <X11/Xatom.h>

namespace tarv::e2e {

std::string desktopSettings(int waitSeconds, bool usePassword) {
    return "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
           "\"ScreenSaveActive\"=\"1\"\n\"ScreenSaveTimeOut\"=\"" +
           std::to_string(waitSeconds) + "\"\n" +
           (usePassword ? "\"ScreenSaveUsePassword\"=dword:00000001\n" : "");
}

pid_t windowPid(Display* dpy, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

}  // namespace tarv::e2e
