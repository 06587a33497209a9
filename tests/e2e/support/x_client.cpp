#include "tests/e2e/support/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tarv::e2e {

namespace {

// Window managers nest the client a few levels deep in its frame.
constexpr int maxFrameDepth = 4;

int ignoreXError(Display*, XErrorEvent*) { return 0; }

std::vector<Window> children(Display* dpy, Window window) {
    Window root = 0, parent = 0, *list = nullptr;
    unsigned count = 0;
    std::vector<Window> result;
    if (!XQueryTree(dpy, window, &root, &parent, &list, &count)) return result;
    result.assign(list, list + count);  // bottom of the stack first
    if (list) XFree(list);
    return result;
}

struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;
    unsigned long count = 0;
};

std::optional<Property> readProperty(Display* dpy, Window window, const char* name) {
    const Atom atom = XInternAtom(dpy, name, False);
    Property property;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, window, atom, 0, 65536, False, AnyPropertyType, &property.type,
                           &property.format, &property.count, &remaining, &data) != Success)
        return std::nullopt;
    if (!data || property.type == None) {
        if (data) XFree(data);
        return std::nullopt;
    }
    // Format 32 items are longs on the client side.
    const size_t itemSize = property.format == 32 ? sizeof(long) : property.format / 8;
    property.bytes.assign(data, data + property.count * itemSize);
    XFree(data);
    return property;
}

std::optional<Window> windowProperty(Display* dpy, Window window, const char* name) {
    const auto property = readProperty(dpy, window, name);
    if (!property || property->format != 32 || property->count < 1) return std::nullopt;
    return *reinterpret_cast<const Window*>(property->bytes.data());
}

bool hasWmState(Display* dpy, Window window) { return readProperty(dpy, window, "WM_STATE").has_value(); }

std::optional<Window> findClient(Display* dpy, Window window, int depth) {
    if (hasWmState(dpy, window)) return window;
    if (depth == 0) return std::nullopt;
    for (Window child : children(dpy, window))
        if (auto client = findClient(dpy, child, depth - 1)) return client;
    return std::nullopt;
}

bool grabRefused(int status) { return status == AlreadyGrabbed || status == GrabFrozen; }

}  // namespace

XClient::XClient(const std::string& displayName) {
    XSetErrorHandler(ignoreXError);
    dpy_ = XOpenDisplay(displayName.c_str());
    if (!dpy_) throw std::runtime_error("cannot open display " + displayName);
}

XClient::~XClient() { XCloseDisplay(dpy_); }

Window XClient::root() const { return DefaultRootWindow(dpy_); }

std::vector<Window> XClient::topLevelClients() const {
    std::vector<Window> result;
    for (Window top : children(dpy_, root()))
        result.push_back(findClient(dpy_, top, maxFrameDepth).value_or(top));
    return result;
}

std::vector<Window> XClient::mappedTopLevelsTitled(const std::string& wanted) const {
    std::vector<Window> result;
    for (Window client : topLevelClients())
        if (viewable(client) && title(client) == wanted) result.push_back(client);
    return result;
}

std::string XClient::title(Window window) const {
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        const auto property = readProperty(dpy_, window, name);
        if (property && property->format == 8)
            return std::string(property->bytes.begin(), property->bytes.end());
    }
    return {};
}

std::string XClient::windowClass(Window window) const {
    XClassHint hint{};
    if (!XGetClassHint(dpy_, window, &hint)) return {};
    std::string result = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return result;
}

std::vector<std::string> XClient::netWmStates(Window window) const {
    std::vector<std::string> result;
    const auto property = readProperty(dpy_, window, "_NET_WM_STATE");
    if (!property || property->format != 32) return result;
    const Atom* atoms = reinterpret_cast<const Atom*>(property->bytes.data());
    for (unsigned long i = 0; i < property->count; ++i) {
        if (char* name = XGetAtomName(dpy_, atoms[i])) {
            result.emplace_back(name);
            XFree(name);
        }
    }
    return result;
}

Rect XClient::geometryInRoot(Window window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy_, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, window, root(), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Rect XClient::outerGeometryInRoot(Window window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy_, window, &attributes)) return {};
    const Rect inside = geometryInRoot(window);
    const int b = attributes.border_width;
    return {inside.x - b, inside.y - b, inside.width + 2 * b, inside.height + 2 * b};
}

bool XClient::viewable(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy_, window, &attributes) && attributes.map_state == IsViewable;
}

Window XClient::topLevelAncestor(Window window) const {
    for (;;) {
        Window rootWindow = 0, parent = 0, *list = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy_, window, &rootWindow, &parent, &list, &count)) return 0;
        if (list) XFree(list);
        if (parent == rootWindow || parent == 0) return window;
        window = parent;
    }
}

bool XClient::visibleOnScreen(Window window) const {
    // Window managers park helper windows off the screen; they cover nothing.
    if (!viewable(window)) return false;
    const Rect screen = geometryInRoot(root());
    const Rect r = geometryInRoot(window);
    return r.x < screen.width && r.y < screen.height && r.x + r.width > 0 && r.y + r.height > 0;
}

Window XClient::topmostVisibleTopLevel() const {
    const auto stack = children(dpy_, root());
    const auto top = std::find_if(stack.rbegin(), stack.rend(), [&](Window w) { return visibleOnScreen(w); });
    return top == stack.rend() ? 0 : *top;
}

std::vector<Window> XClient::visibleTopLevelsAbove(Window topLevel) const {
    const auto stack = children(dpy_, root());
    auto it = std::find(stack.begin(), stack.end(), topLevel);
    std::vector<Window> result;
    if (it == stack.end()) return result;
    for (++it; it != stack.end(); ++it)
        if (visibleOnScreen(*it)) result.push_back(*it);
    return result;
}

bool XClient::hasInputFocus(Window window) const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    for (Window w = focus; w != None && w != PointerRoot && w != root();) {
        if (w == window) return true;
        Window rootWindow = 0, parent = 0, *list = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy_, w, &rootWindow, &parent, &list, &count)) return false;
        if (list) XFree(list);
        w = parent;
    }
    return false;
}

bool XClient::keyboardGrabbedElsewhere() const {
    const int status = XGrabKeyboard(dpy_, root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(dpy_, CurrentTime);
    XSync(dpy_, False);
    return grabRefused(status);
}

bool XClient::pointerGrabbedElsewhere() const {
    const int status =
        XGrabPointer(dpy_, root(), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(dpy_, CurrentTime);
    XSync(dpy_, False);
    return grabRefused(status);
}

bool XClient::windowManagerRunning() const {
    // The check window names itself, so a stale root property left by a
    // window manager that died does not count.
    const auto check = windowProperty(dpy_, root(), "_NET_SUPPORTING_WM_CHECK");
    return check && windowProperty(dpy_, *check, "_NET_SUPPORTING_WM_CHECK") == check;
}

void XClient::requestFrameExtents(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(dpy_, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(dpy_, False);
}

bool XClient::hasFrameExtents(Window window) const {
    return readProperty(dpy_, window, "_NET_FRAME_EXTENTS").has_value();
}

void XClient::watchTopLevelMaps() {
    XSelectInput(dpy_, root(), SubstructureNotifyMask);
    topLevelMapsSeen();  // maps from before this point do not count
    mapsSeen_ = 0;
}

int XClient::topLevelMapsSeen() {
    XSync(dpy_, False);
    XEvent event;
    while (XCheckTypedWindowEvent(dpy_, root(), MapNotify, &event)) ++mapsSeen_;
    return mapsSeen_;
}

// Requests to the window manager go to the root window, where a client
// that selects the substructure's notifications hears them too.
void XClient::watchFrameExtentsRequests() {
    XSelectInput(dpy_, root(), SubstructureNotifyMask);
    frameExtentsRequestsSeen();  // requests from before this point do not count
    frameRequestsSeen_ = 0;
}

int XClient::frameExtentsRequestsSeen() {
    XSync(dpy_, False);
    const Atom request = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
    XEvent event;
    while (XCheckTypedEvent(dpy_, ClientMessage, &event))
        if (event.xclient.message_type == request) ++frameRequestsSeen_;
    return frameRequestsSeen_;
}

}  // namespace tarv::e2e
