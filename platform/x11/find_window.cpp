#include "platform/x11/find_window.h"

#include "platform/x11/window_property.h"
#include "platform/x11/window_tree.h"
#include "platform/x11/x_error_trap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <optional>
#include <string>

namespace tarv::x11 {

namespace {

// Window managers nest client windows a few levels deep in their frames.
constexpr int maxFrameDepth = 4;

std::optional<std::string> stringProperty(Display* dpy, Window window, Atom property) {
    const auto text = bytesProperty(dpy, window, property, 4 * 4096);
    if (!text) return std::nullopt;
    if (text->type != XA_STRING) return text->bytes;
    std::string utf8;  // from Latin-1
    for (const char byte : text->bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

bool hasTitle(Display* dpy, Window window, const std::string& title) {
    static const Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    if (const auto name = stringProperty(dpy, window, netWmName)) return *name == title;
    const auto name = stringProperty(dpy, window, XA_WM_NAME);
    return name && *name == title;
}

// Calls `visit` with the client window of each top-level window titled
// `title`, topmost first, as the host's own search goes, until it returns
// true; returns the window it stopped at, or 0.
template <class Visit>
Window search(Display* dpy, Window parent, const std::string& title, int depth, const Visit& visit) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = count; i-- > 0 && !found;) {
        const Window child = children[i];
        const bool topLevel = depth == 0 || isClientWindow(dpy, child);
        if (topLevel && hasTitle(dpy, child, title)) {
            if (visit(child)) found = child;
        } else if (!isClientWindow(dpy, child) && depth < maxFrameDepth) {
            found = search(dpy, child, title, depth + 1, visit);
        }
    }
    if (children) XFree(children);
    return found;
}

std::optional<unsigned long> cardinalProperty(Display* dpy, Window window, const char* name) {
    const auto value = longsProperty(dpy, window, XInternAtom(dpy, name, False), XA_CARDINAL, 1);
    if (!value || value->size() != 1) return std::nullopt;
    return static_cast<unsigned long>(value->front());
}

bool hasClass(Display* dpy, Window window, const char* windowClass) {
    XClassHint hint{};
    if (!XGetClassHint(dpy, window, &hint)) return false;
    const bool same = hint.res_class && std::string(hint.res_class) == windowClass;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return same;
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// The process runs here and is this very program: its executable is ours.
bool isLiveInstance(unsigned long pid) {
    if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
    struct stat theirs {};
    struct stat ours {};
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    return ::stat(exe.c_str(), &theirs) == 0 && ::stat("/proc/self/exe", &ours) == 0 &&
           theirs.st_dev == ours.st_dev && theirs.st_ino == ours.st_ino;
}

bool isRunningSaver(Display* dpy, Window window, const char* windowClass) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, window, &attributes) || attributes.map_state != IsViewable) return false;
    if (!hasClass(dpy, window, windowClass)) return false;
    const auto machine = stringProperty(dpy, window, XA_WM_CLIENT_MACHINE);
    if (!machine || *machine != hostName()) return false;
    const auto pid = cardinalProperty(dpy, window, "_NET_WM_PID");
    return pid && isLiveInstance(*pid);
}

}  // namespace

unsigned long findTopLevelWindow(Display* dpy, const char* title) {
    if (!dpy || !title) return 0;
    // Other clients' windows may vanish while we look: a window that fails
    // to answer is one without the title.
    XErrorTrap trap(dpy);
    return search(dpy, DefaultRootWindow(dpy), title, 0, [](Window) { return true; });
}

unsigned long findRunningSaver(Display* dpy, const char* title, const char* windowClass) {
    if (!dpy || !title || !windowClass) return 0;
    XErrorTrap trap(dpy);
    return search(dpy, DefaultRootWindow(dpy), title, 0,
                  [&](Window window) { return isRunningSaver(dpy, window, windowClass); });
}

}  // namespace tarv::x11
