/*
 * Searches the X window tree from the root for a viewable window with the saver's title, then
 * checks which process owns it. The title is compared first; after that the window must name this
 * host, and its process number must lead through /proc to the same executable file. The first
 * window to pass ends the search, and 0 means that none did.
 */
#include "host/idle/running_saver.h"

#include "host/idle/x_errors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tarv::host {

namespace {

constexpr const char* saverTitle = "Tarv Screensaver Main Form";
// A window manager's frames hold the client window a few levels down.
constexpr int deepestFrame = 3;

// Device and inode are compared, not paths, so a link to the program still matches. A failed stat,
// as for a process that has ended, counts as different.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool titled(Display* dpy, Window window) {
    char* name = nullptr;
    if (!XFetchName(dpy, window, &name) || name == nullptr) return false;
    const bool same = std::string(name) == saverTitle;
    XFree(name);
    return same;
}

pid_t ownerProcess(Display* dpy, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        format == 32 && count == 1) {
        // Xlib hands over 32-bit property items as longs, eight bytes each where a long is 64 bits
        // wide, hence the pointer type.
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// A process number means something only on its own machine: a remote client's could belong to an
// unrelated process here. A window that names no machine is refused.
bool onThisHost(Display* dpy, Window window) {
    XTextProperty machine{};
    if (!XGetWMClientMachine(dpy, window, &machine) || machine.value == nullptr) return false;
    char here[256] = {};
    ::gethostname(here, sizeof here - 1);
    const bool same = std::string(reinterpret_cast<char*>(machine.value), machine.nitems) == here;
    XFree(machine.value);
    return same;
}

pid_t saverBelow(Display* dpy, Window parent, int depth, const std::string& program) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, parent, &root, &parentOut, &children, &count)) return 0;
    pid_t found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        // Nothing inside an unmapped window can be viewable, so its whole subtree is skipped.
        if (!XGetWindowAttributes(dpy, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (titled(dpy, children[i]) && onThisHost(dpy, children[i])) {
            const pid_t pid = ownerProcess(dpy, children[i]);
            // On a mismatch found stays 0 and the loop goes on to the next sibling.
            if (pid > 0 && sameFile("/proc/" + std::to_string(pid) + "/exe", program)) found = pid;
        } else if (depth < deepestFrame) {
            // The root's children are looked at with depth 0, so the search reaches four levels
            // below the root.
            found = saverBelow(dpy, children[i], depth + 1, program);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

pid_t findRunningSaver(Display* dpy, const QString& tarvProgram) {
    if (tarvProgram.isEmpty()) return 0;
    // Other clients' windows may go while we look.
    XRequestTrap trap(dpy);
    return saverBelow(dpy, DefaultRootWindow(dpy), 0, tarvProgram.toStdString());
}

}  // namespace tarv::host
