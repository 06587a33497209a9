#include "platform/forms/timer.h"

#include "platform/forms/back_end.h"
#include "platform/forms/form.h"

namespace tarv::forms {

Timer::Timer(Form& form, int intervalMs)
    : form_(form), interval_(intervalMs), native_(formsBackEnd().makeTimer([this] {
          if (onTick) onTick();
      })) {
    form_.addTimer(this);
}

Timer::~Timer() { form_.removeTimer(this); }

void Timer::formLoaded() {
    running_ = true;
    update();
}

void Timer::formUnloaded() {
    running_ = false;
    update();
}

void Timer::update() {
    if (running_ && interval_ > 0)
        native_->start(interval_);
    else
        native_->stop();
}

}  // namespace tarv::forms
