#include "platform/x11/long_pass_watch.h"

#include <QAbstractEventDispatcher>

namespace tarv::x11 {

LongPassWatch::LongPassWatch(int longMs, std::function<void()> cameBack)
    : longMs_(longMs), cameBack_(std::move(cameBack)) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return;
    pass_.start();
    awake_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { pass_.restart(); });
    aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
        if (pass_.elapsed() < longMs_) return;
        // The look itself takes a while: the next pass counts from its end.
        cameBack_();
        pass_.restart();
    });
}

LongPassWatch::~LongPassWatch() {
    QObject::disconnect(awake_);
    QObject::disconnect(aboutToBlock_);
}

}  // namespace tarv::x11
