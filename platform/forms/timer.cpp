#include "platform/forms/timer.h"

#include "platform/forms/form.h"

#include <QTimer>

namespace tarv::forms {

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer(Form& form, int intervalMs) : form_(form), interval_(intervalMs), d(std::make_unique<Impl>()) {
    d->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d->timer, &QTimer::timeout, [this] {
        if (onTick) onTick();
    });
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
        d->timer.start(interval_);
    else
        d->timer.stop();
}

}  // namespace tarv::forms
