// tarv-bench-measure: starts one X client on $DISPLAY and measures it the
// way the saver benchmark compares programs:
//   - milliseconds from exec until its window (a top-level of the given
//     title) is mapped, and until the probe pixel of the screen is no
//     longer black (the first frame drawn);
//   - then, optionally after a key press that opens a window of another
//     title (the unlock dialog), and SETTLE seconds more (the steady state
//     begins), over SECONDS: the client's and the X server's CPU in % of
//     one core (time on a CPU from /proc), the client's voluntary context
//     switches per second over all its threads (its wake-ups), and its
//     peak resident memory;
//   - apart, the start-up's cost: the client's and the server's CPU in
//     milliseconds from exec until the steady state begins.
//
//   tarv-bench-measure --server PID --seconds S --title TITLE --probe X,Y
//                      [--settle S] [--key-opens TITLE] [--child] -- PROGRAM [ARGS...]
//   A title and a probe of "-" skip those waits; --child measures the
//   program's child instead of the program (a host that runs tarv /P).
//   output: one line "map_ms=.. frame_ms=.. client=.. server=.. wakeups=.. rss_kb=..
//   start_client_ms=.. start_server_ms=..";
//   exit status 1 when the window, the frame or the second window never came.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreXError(Display*, XErrorEvent*) { return 0; }

bool titled(Display* dpy, Window window, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(dpy, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// Waits for the map of a window of this title; false at the deadline.
bool waitForMap(Display* dpy, const std::string& title, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == MapNotify && titled(dpy, event.xmap.window, title)) return true;
        }
        pollfd entry{ConnectionNumber(dpy), POLLIN, 0};
        poll(&entry, 1, 5);
    }
    return false;
}

bool probeLit(Display* dpy, int x, int y) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const bool lit = (XGetPixel(image, 0, 0) & 0xffffff) != 0;
    XDestroyImage(image);
    return lit;
}

// Time on a CPU of every thread of a process, in nanoseconds: precise
// where utime and stime count whole clock ticks.
long long cpuNanoseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long sum = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            long long onCpu = 0;
            if (in >> onCpu) sum += onCpu;
        }
        closedir(dir);
    }
    return sum;
}

long long statusValue(const std::string& path, const char* key) {
    std::ifstream in(path);
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, length, key) == 0) return std::atoll(line.c_str() + length);
    return 0;
}

// Voluntary context switches of every thread: each is a wake-up.
long long wakeups(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long sum = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                sum += statusValue(tasks + "/" + entry->d_name + "/status", "voluntary_ctxt_switches:");
        closedir(dir);
    }
    return sum;
}

int usage() {
    std::fputs(
        "usage: tarv-bench-measure --server PID --seconds S --title TITLE --probe X,Y "
        "[--settle S] [--key-opens TITLE] [--child] -- PROGRAM [ARGS...]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    pid_t server = 0;
    double seconds = 20;
    double settle = 3;
    std::string title, secondTitle;
    int probeX = -1, probeY = -1;
    bool child = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        if (i + 1 >= argc) return usage();
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--server")
            server = std::atoi(value);
        else if (option == "--seconds")
            seconds = std::atof(value);
        else if (option == "--settle")
            settle = std::atof(value);
        else if (option == "--title")
            title = value;
        else if (option == "--probe")
            probeX = std::sscanf(value, "%d,%d", &probeX, &probeY) == 2 ? probeX : -2;
        else if (option == "--key-opens")
            secondTitle = value;
        else if (option == "--child") {
            child = true;
            --i;  // takes no value
        }
        else
            return usage();
    }
    if (i + 1 >= argc || server <= 0 || title.empty() || probeX == -1) return usage();
    char** program = argv + i + 1;

    XSetErrorHandler(ignoreXError);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fputs("tarv-bench-measure: cannot open $DISPLAY\n", stderr);
        return 2;
    }
    // Listening before the program starts, so that no map can be missed.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);

    const auto start = Clock::now();
    const long long serverAtExec = cpuNanoseconds(server);
    const pid_t program_pid = fork();
    if (program_pid == 0) {
        close(ConnectionNumber(dpy));
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(program[0], program);
        _exit(127);
    }
    if (program_pid < 0) return 2;
    pid_t pid = program_pid;
    const auto fail = [&](const char* what) {
        std::printf("failed: %s\n", what);
        kill(program_pid, SIGKILL);
        waitpid(program_pid, nullptr, 0);
        return 1;
    };

    const auto deadline = start + std::chrono::seconds(60);
    if (child) {
        const std::string children = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
        pid_t found = 0;
        while (!found && Clock::now() < deadline) {
            std::ifstream in(children);
            if (!(in >> found)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!found) return fail("no child");
        pid = found;
    }
    std::chrono::duration<double, std::milli> mapped{0}, framed{0};
    if (title != "-") {
        if (!waitForMap(dpy, title, deadline)) return fail("no window");
        mapped = Clock::now() - start;
    }
    if (probeX >= 0) {
        while (!probeLit(dpy, probeX, probeY)) {
            if (Clock::now() > deadline) return fail("no frame");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        framed = Clock::now() - start;
    }

    if (!secondTitle.empty()) {
        // Let start-up settle first: the key must reach a running saver.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const KeyCode space = XKeysymToKeycode(dpy, XK_space);
        XTestFakeKeyEvent(dpy, space, True, 0);
        XTestFakeKeyEvent(dpy, space, False, 0);
        XFlush(dpy);
        if (!waitForMap(dpy, secondTitle, deadline)) return fail("no second window");
    }
    // Measure the steady state, not the start.
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));

    const auto t0 = Clock::now();
    const long long client0 = cpuNanoseconds(pid), server0 = cpuNanoseconds(server), wake0 = wakeups(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long long client1 = cpuNanoseconds(pid), server1 = cpuNanoseconds(server), wake1 = wakeups(pid);
    const std::chrono::duration<double> wall = Clock::now() - t0;
    const long long rss = statusValue("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
    if (kill(pid, 0) != 0 || waitpid(program_pid, nullptr, WNOHANG) == program_pid) return fail("the program ended");

    std::printf(
        "map_ms=%.1f frame_ms=%.1f client=%.3f server=%.3f wakeups=%.1f rss_kb=%lld start_client_ms=%.1f "
        "start_server_ms=%.1f\n",
        mapped.count(), framed.count(), 100.0 * (client1 - client0) / 1e9 / wall.count(),
        100.0 * (server1 - server0) / 1e9 / wall.count(), (wake1 - wake0) / wall.count(), rss, client0 / 1e6,
        (server0 - serverAtExec) / 1e6);
    if (pid != program_pid) kill(pid, SIGTERM);
    kill(program_pid, SIGTERM);
    for (int tries = 0; tries < 100 && waitpid(program_pid, nullptr, WNOHANG) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(program_pid, SIGKILL);
    waitpid(program_pid, nullptr, 0);
    return 0;
}
