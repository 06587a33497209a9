// Tells when the event loop comes back from a pass that took long: the
// program was deaf to the display meanwhile (a request that waited for
// another client's answer, a long computation), and what it keeps true on
// the screen by answering events may have gone wrong unseen.
#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <functional>

namespace tarv::x11 {

class LongPassWatch {
public:
    // `cameBack` runs as the loop is about to wait again after a pass of
    // at least `longMs`.
    LongPassWatch(int longMs, std::function<void()> cameBack);
    ~LongPassWatch();
    LongPassWatch(const LongPassWatch&) = delete;
    LongPassWatch& operator=(const LongPassWatch&) = delete;

private:
    int longMs_;
    std::function<void()> cameBack_;
    QElapsedTimer pass_;
    QMetaObject::Connection awake_;
    QMetaObject::Connection aboutToBlock_;
};

}  // namespace tarv::x11
