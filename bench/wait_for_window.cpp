// tarv-wait-for-window: starts a program on $DISPLAY and prints how long it
// took, from exec, until a top-level window with the given title was
// mapped, then the program's pid. The program keeps running, its output
// discarded.
//
//   tarv-wait-for-window [--timeout SECONDS] TITLE -- PROGRAM [ARGS...]
//   output: "<milliseconds> <pid>"; exit status 1 when no such window came.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int ignoreXError(Display*, XErrorEvent*) { return 0; }

bool titled(Display* dpy, Window window, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(dpy, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

int usage() {
    std::fputs("usage: tarv-wait-for-window [--timeout SECONDS] TITLE -- PROGRAM [ARGS...]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 30;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--timeout") == 0) {
        timeoutSeconds = std::atof(argv[i + 1]);
        i += 2;
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0) return usage();
    const std::string title = argv[i];
    char** program = argv + i + 2;

    XSetErrorHandler(ignoreXError);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fputs("tarv-wait-for-window: cannot open $DISPLAY\n", stderr);
        return 2;
    }
    // Listening before the program starts, so that no map can be missed.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program outlives this helper: it must not hold our output,
        // or a caller reading it would wait for the program's end.
        close(ConnectionNumber(dpy));
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(program[0], program);
        _exit(127);
    }
    if (pid < 0) return 2;

    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != MapNotify || !titled(dpy, event.xmap.window, title)) continue;
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            std::printf("%.1f %d\n", took.count(), static_cast<int>(pid));
            return 0;
        }
        pollfd entry{ConnectionNumber(dpy), POLLIN, 0};
        poll(&entry, 1, 50);
    }
    std::printf("timeout %d\n", static_cast<int>(pid));
    return 1;
}
