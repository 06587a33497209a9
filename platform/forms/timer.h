// A form's timer: ticks every interval while the form is loaded.
#pragma once

#include <functional>
#include <memory>

namespace tarv::forms {

class Form;
class NativeTimer;

class Timer {
public:
    Timer(Form& form, int intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // The tick handler.
    std::function<void()> onTick;

private:
    // Called by the form when it loads and unloads.
    friend class Form;
    void formLoaded();
    void formUnloaded();
    void update();

    Form& form_;
    int interval_;
    bool running_ = false;
    std::unique_ptr<NativeTimer> native_;
};

}  // namespace tarv::forms
