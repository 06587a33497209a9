#include "platform/x11/wayland_session.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace tarv::x11 {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

// The names of the outputs of every screen of the server; none without
// the RandR extension.
std::vector<std::string> outputNames(xcb_connection_t* c) {
    std::vector<std::string> names;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present) return names;
    // The current screen resources came with RandR 1.3, which Xwayland has
    // always had.
    const ReplyOf<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 3)) return names;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen)) {
        const ReplyOf<xcb_randr_get_screen_resources_current_reply_t> resources(
            xcb_randr_get_screen_resources_current_reply(
                c, xcb_randr_get_screen_resources_current(c, screen.data->root), nullptr));
        if (!resources) continue;
        const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
        const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
        std::vector<xcb_randr_get_output_info_cookie_t> cookies;
        for (int i = 0; i < count; ++i)
            cookies.push_back(xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp));
        for (const auto cookie : cookies) {
            const ReplyOf<xcb_randr_get_output_info_reply_t> info(
                xcb_randr_get_output_info_reply(c, cookie, nullptr));
            if (!info) continue;
            const auto* name = reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get()));
            names.emplace_back(name, static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.get())));
        }
    }
    return names;
}

// Xwayland calls its RandR outputs "XWAYLAND0", "XWAYLAND1", and so on.
bool namesXwaylandOutput(const std::string& outputName) { return outputName.starts_with("XWAYLAND"); }

bool xwaylandServer() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    xcb_connection_t* c = xcb_connect(name, nullptr);
    bool xwayland = false;
    if (xcb_connection_has_error(c) == 0)
        for (const std::string& output : outputNames(c)) xwayland = xwayland || namesXwaylandOutput(output);
    xcb_disconnect(c);
    return xwayland;
}

bool environmentNamesWayland() {
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    return waylandDisplay != nullptr && *waylandDisplay != '\0' && sessionType != nullptr &&
           std::strcmp(sessionType, "wayland") == 0;
}

}  // namespace

std::optional<std::string> waylandSession() {
    if (xwaylandServer()) return "the X server is Xwayland";
    if (environmentNamesWayland()) return "WAYLAND_DISPLAY is set and XDG_SESSION_TYPE is wayland";
    return std::nullopt;
}

}  // namespace tarv::x11
