// tarv-preview-host: stands in for a settings panel that shows a preview. It
// creates and maps a window of the given size on $DISPLAY, prints its id,
// then runs the given program with the id as its last argument and waits.
// When the program ends it prints how long the program ran after the host
// asked it to stop, which it does after the given number of seconds by
// sending WM_DELETE_WINDOW to the window the program put into its own.
//
//   tarv-preview-host WIDTH HEIGHT SECONDS -- PROGRAM [ARGS...]
//   output: "<window id> <pid>" at once, "<milliseconds to the end>" at the end
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

Window onlyChild(Display* dpy, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window child = 0;
    if (XQueryTree(dpy, window, &root, &parent, &children, &count) && count == 1) child = children[0];
    if (children) XFree(children);
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: tarv-preview-host WIDTH HEIGHT SECONDS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const unsigned width = static_cast<unsigned>(std::atoi(argv[1]));
    const unsigned height = static_cast<unsigned>(std::atoi(argv[2]));
    const double seconds = std::atof(argv[3]);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    const Window host = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, width, height, 0, 0, 0xFFFFFF);
    XMapWindow(dpy, host);
    XSync(dpy, False);

    std::vector<std::string> arguments(argv + 5, argv + argc);
    arguments.push_back(std::to_string(host));
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args;
        for (std::string& a : arguments) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    std::printf("%lu %d\n", host, static_cast<int>(child));
    std::fflush(stdout);

    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Window box = onlyChild(dpy, host);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = box;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    const auto asked = std::chrono::steady_clock::now();
    if (box) XSendEvent(dpy, box, False, NoEventMask, &event);
    XSync(dpy, False);
    int status = 0;
    waitpid(child, &status, 0);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    std::printf("%lld\n", static_cast<long long>(ms.count()));
    XCloseDisplay(dpy);
    return box ? 0 : 1;
}
