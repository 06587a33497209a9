#include "platform/forms/message_hook.h"

#include "platform/forms/form.h"

#include <algorithm>
#include <vector>

namespace tarv::forms {

namespace {

std::vector<MessageHook*>& hooks() {
    static std::vector<MessageHook*> all;
    return all;
}

}  // namespace

MessageHook::MessageHook(Form& form) : form_(form) { hooks().push_back(this); }

MessageHook::~MessageHook() { std::erase(hooks(), this); }

void MessageHook::setMessage(std::int16_t message, bool on) {
    if (on)
        messages_.insert(message);
    else
        messages_.erase(message);
}

bool deliverWindowMessage(HWND window, std::uint32_t message, std::int32_t wParam, std::int32_t lParam) {
    // A handler may unload its form, or end the hooks it watches with: take
    // the watching hooks first.
    std::vector<MessageHook*> watching;
    for (MessageHook* hook : hooks())
        if (window != 0 && hook->window_ == window &&
            hook->messages_.contains(static_cast<std::int32_t>(message)) && hook->form_.IsLoaded())
            watching.push_back(hook);
    for (MessageHook* hook : watching)
        if (std::find(hooks().begin(), hooks().end(), hook) != hooks().end() && hook->onMessage)
            hook->onMessage(static_cast<std::int32_t>(message), wParam, lParam, 0);
    return !watching.empty();
}

}  // namespace tarv::forms
