#include "platform/x11/x_error_trap.h"

#include "platform/x11/display.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

// Xlib's macros clash with Qt's headers: X headers come last.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

// Extension requests have major codes from 128 on; their names live in
// the extension's own tables.
constexpr int firstExtensionMajor = 128;

std::unordered_set<unsigned long>& vanishingWindows() {
    static std::unordered_set<unsigned long> windows;
    return windows;
}

// Resources made on a window: when the window is gone, making one fails,
// and every later request on it fails in turn, with the errors of its kind.
struct MadeOnAWindow {
    int createRequest;
    int laterError;
    bool drawable;  // drawn on, it fails as a drawable too
};
constexpr MadeOnAWindow madeOnAWindow[] = {{X_CreateGC, BadGC, false}, {X_CreatePixmap, BadPixmap, true}};

// A resource whose making failed on a window that is gone. The error names
// the window, not the new resource: the first later error of the
// resource's kind names it, as the maker goes on to use what it believes
// it made (Qt draws with its new graphics context at once).
struct UnnamedLoss {
    const MadeOnAWindow* kind;
    unsigned long failedAt;  // the sequence number of the making
};

std::vector<UnnamedLoss>& unnamedLosses() {
    static std::vector<UnnamedLoss> losses;
    return losses;
}

// The resources, by id, that were never made because their window was gone.
std::unordered_set<unsigned long>& lostResources() {
    static std::unordered_set<unsigned long> resources;
    return resources;
}

// Sequence numbers wrap at 32 bits on the wire.
bool later(unsigned long sequence, unsigned long than) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sequence - than)) > 0;
}

bool fails(const MadeOnAWindow& kind, int errorCode) {
    return errorCode == kind.laterError || (kind.drawable && errorCode == BadDrawable);
}

// What requests on a window that is gone, and on what was to be made on
// it, fail with.
bool expectedLoss(int errorCode, int major, unsigned long resource, unsigned long sequence) {
    if ((errorCode == BadWindow || errorCode == BadDrawable) && vanishingWindows().contains(resource)) {
        for (const MadeOnAWindow& kind : madeOnAWindow)
            if (major == kind.createRequest) unnamedLosses().push_back({&kind, sequence});
        return true;
    }
    if (lostResources().contains(resource)) return true;
    auto& losses = unnamedLosses();
    const auto loss = std::find_if(losses.begin(), losses.end(), [&](const UnnamedLoss& l) {
        return fails(*l.kind, errorCode) && later(sequence, l.failedAt);
    });
    if (loss == losses.end()) return false;
    lostResources().insert(resource);
    losses.erase(loss);
    return true;
}

std::string requestName(Display* dpy, int major, int minor) {
    std::string name;
    if (dpy && major < firstExtensionMajor) {
        char text[80] = "";
        XGetErrorDatabaseText(dpy, "XRequest", std::to_string(major).c_str(), "", text, sizeof text);
        name = text;
    }
    if (name.empty()) name = major < firstExtensionMajor ? "core request" : "extension request";
    return name + " (" + std::to_string(major) + "." + std::to_string(minor) + ")";
}

std::string errorName(Display* dpy, int code) {
    char text[120] = "";
    if (dpy) XGetErrorText(dpy, code, text, sizeof text);
    return text[0] ? text : "error " + std::to_string(code);
}

void report(Display* dpy, int code, int major, int minor, unsigned long resource) {
    std::fprintf(stderr, "tarv: X error %s in %s on resource 0x%lx\n", errorName(dpy, code).c_str(),
                 requestName(dpy, major, minor).c_str(), resource);
    std::fflush(stderr);
}

// Whether a resource id was made by another client: every client makes its
// ids from the base and mask the server gave its connection.
bool anotherClients(xcb_connection_t* connection, unsigned long resource) {
    const xcb_setup_t* setup = connection ? xcb_get_setup(connection) : nullptr;
    if (!setup) return false;
    return (resource & ~static_cast<unsigned long>(setup->resource_id_mask)) != setup->resource_id_base;
}

// Qt asks about other clients' windows on its own: the window manager's
// frame around each of our windows, which the window manager destroys when
// it lets the window go, often while Qt's question is on its way.
bool goneWithAnotherClient(xcb_connection_t* connection, const xcb_generic_error_t& error) {
    return (error.error_code == BadWindow || error.error_code == BadDrawable) &&
           anotherClients(connection, error.resource_id);
}

// Errors of Qt's own requests reach Qt as events, which pass the
// application's native filters before Qt would print them.
class QtErrorFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (event->response_type != 0) return false;
        const auto* error = static_cast<const xcb_generic_error_t*>(message);
        if (!expectedLoss(error->error_code, error->major_code, error->resource_id, error->full_sequence) &&
            !goneWithAnotherClient(connection(), *error))
            report(display(), error->error_code, error->major_code, error->minor_code, error->resource_id);
        return true;
    }
};

}  // namespace

// The live traps, innermost last.
struct TrapStack {
    static std::vector<XErrorTrap*>& traps() {
        static std::vector<XErrorTrap*> stack;
        return stack;
    }

    // Errors of Xlib's own requests come here, when Xlib reads them.
    static int onXlibError(Display* dpy, XErrorEvent* error) {
        auto& stack = traps();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            XErrorTrap& trap = **it;
            if (trap.dpy_ == dpy && error->serial >= trap.firstSerial_) {
                if (trap.errorCode_ == 0) trap.errorCode_ = error->error_code;
                return 0;
            }
        }
        if (!expectedLoss(error->error_code, error->request_code, error->resourceid, error->serial))
            report(dpy, error->error_code, error->request_code, error->minor_code, error->resourceid);
        return 0;
    }
};

XErrorTrap::XErrorTrap() : XErrorTrap(display()) {}

XErrorTrap::XErrorTrap(Display* dpy) : dpy_(dpy) {
    if (!dpy_) return;
    // Errors of requests made before the trap are not the trap's: read them
    // now, while they are still reported as they should be.
    XSync(dpy_, False);
    firstSerial_ = NextRequest(dpy_);
    syncedUpTo_ = firstSerial_;
    TrapStack::traps().push_back(this);
}

XErrorTrap::~XErrorTrap() {
    if (!dpy_) return;
    sync();
    auto& stack = TrapStack::traps();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

bool XErrorTrap::failed() {
    sync();
    return errorCode_ != 0;
}

void XErrorTrap::sync() {
    if (!dpy_ || NextRequest(dpy_) == syncedUpTo_) return;
    XSync(dpy_, False);
    syncedUpTo_ = NextRequest(dpy_);
}

void reportUntrappedXErrors() {
    XSetErrorHandler(TrapStack::onXlibError);
    static QtErrorFilter filter;
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(&filter);
}

void windowMayVanish(unsigned long window) { vanishingWindows().insert(window); }

}  // namespace tarv::x11
