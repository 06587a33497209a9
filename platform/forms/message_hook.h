// A message hook: watches the messages that arrive at one window and, for
// each message number switched on, raises its event while the message is
// being delivered. Invisible at run time; it belongs to a form and raises
// nothing while that form is not loaded.
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <functional>
#include <set>

namespace tarv::forms {

class Form;

// The window system's close request.
inline constexpr std::uint32_t WM_CLOSE = 16;

class MessageHook {
public:
    explicit MessageHook(Form& form);
    ~MessageHook();
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

    // The window to watch.
    HWND HwndHook() const { return window_; }
    void setHwndHook(HWND window) { window_ = window; }

    // Whether the event is raised for one message number.
    bool Message(std::int16_t message) const { return messages_.contains(message); }
    void setMessage(std::int16_t message, bool on);

    // The message event: the message number, then the message's two
    // parameters and the result the window gives for it.
    std::function<void(std::int32_t message, std::int32_t wParam, std::int32_t lParam, std::int32_t result)>
        onMessage;

private:
    friend bool deliverWindowMessage(HWND, std::uint32_t, std::int32_t, std::int32_t);

    Form& form_;
    HWND window_ = 0;
    std::set<std::int32_t> messages_;
};

// The platform calls this while a message is being delivered to a window:
// the hooks that watch that window for that message raise their events
// before it returns. True when a hook raised its event.
bool deliverWindowMessage(HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam);

}  // namespace tarv::forms
