/*
 * Reaches windows of other processes through the X connection Qt already holds, either to ask the
 * children of a window to close or to bring the windows of a process to the front. Both entry
 * points fetch the connection first and do nothing without one; they then look up atoms by name,
 * collect window ids and send a request per window. A reply that fails becomes an empty list or
 * the null atom, so a window that vanishes midway is passed over.
 */
#include "host/settings/other_windows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tarv::host {

namespace {

// Null when Qt runs on a platform other than X11, which both callers check. The connection stays
// Qt's and must not be closed here.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates its replies with malloc, so they have to go back through free, not delete.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// Each lookup is a round trip to the server. The 0 lets the server create an atom nobody has used
// yet, so XCB_ATOM_NONE means that the request itself failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto reply = own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A failure here means the window went away meanwhile.
void dropFailure(xcb_connection_t* c, xcb_void_cookie_t cookie) { std::free(xcb_request_check(c, cookie)); }

std::vector<xcb_window_t> childrenOf(xcb_connection_t* c, xcb_window_t parent) {
    const auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// A 32-bit list property of a window; empty when it has none or is gone.
std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                xcb_atom_t type) {
    // Counted in 32-bit units: up to 4096 entries, 16 KiB, are read, and a longer list is cut
    // there.
    constexpr uint32_t longest = 4096;
    const auto reply = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, type, 0, longest), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 12 bytes make 3 entries.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// `to` receives the event and `about` is the window it speaks of; they differ when the window
// manager is asked about someone's window. `data` may hold at most five values, the room in
// data32; those not given stay zero.
void sendClientMessage(xcb_connection_t* c, xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                       std::initializer_list<uint32_t> data, uint32_t eventMask) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    dropFailure(c, xcb_send_event_checked(c, 0, to, eventMask, reinterpret_cast<const char*>(&event)));
}

}  // namespace

void askChildrenToClose(WId parent) {
    xcb_connection_t* c = connection();
    if (c == nullptr) return;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    for (const xcb_window_t child : childrenOf(c, static_cast<xcb_window_t>(parent))) {
        // With an empty event mask the server delivers the event to the client that created the
        // child, which is the preview's process.
        sendClientMessage(c, child, child, protocols, {deleteWindow, XCB_CURRENT_TIME}, XCB_EVENT_MASK_NO_EVENT);
    }
}

bool raiseWindowsOf(qint64 pid) {
    xcb_connection_t* c = connection();
    if (c == nullptr) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t windowPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    // The window manager's list of the windows it manages; without one, the
    // top-level windows are the root's children.
    std::vector<xcb_window_t> windows;
    for (const uint32_t w : cardinals(c, root, clientList, XCB_ATOM_WINDOW)) windows.push_back(w);
    const bool managed = !windows.empty();
    // Without a window manager's list the root's children are searched instead, and the windows
    // found are restacked directly.
    if (!managed) windows = childrenOf(c, root);
    bool raised = false;
    for (const xcb_window_t window : windows) {
        const std::vector<uint32_t> owner = cardinals(c, window, windowPid, XCB_ATOM_CARDINAL);
        // A window that does not name its process yields an empty list and is skipped.
        if (owner.size() != 1 || owner.front() != static_cast<uint32_t>(pid)) continue;
        if (managed) {
            // Source 2: asked for by the user, which window managers grant
            // even where they keep programs from taking the focus.
            sendClientMessage(c, root, window, activeWindow, {2, XCB_CURRENT_TIME, 0},
                              XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        } else {
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            dropFailure(c, xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above));
        }
        // Tells that a window was found and the request sent, not that it really came to the
        // front.
        raised = true;
    }
    xcb_flush(c);
    return raised;
}

}  // namespace tarv::host
