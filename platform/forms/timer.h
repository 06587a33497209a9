// A form's timer: ticks every Interval ms while the form is loaded and
// the timer is enabled.
#pragma once

#include <functional>
#include <memory>

namespace tarv::forms {

class Form;

class Timer {
public:
    Timer(Form& form, int intervalMs, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return interval_; }
    void setInterval(int intervalMs);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The tick handler.
    std::function<void()> onTick;

    // Called by the form when it loads and unloads.
    void formLoaded();
    void formUnloaded();

private:
    void update();

    Form& form_;
    int interval_;
    bool enabled_;
    bool running_ = false;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tarv::forms
