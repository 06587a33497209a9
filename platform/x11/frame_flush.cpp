#include "platform/x11/frame_flush.h"

namespace tarv::x11 {

namespace {

std::function<void()>& companion() {
    static std::function<void()> instance;
    return instance;
}

}  // namespace

void setFrameCompanion(std::function<void()> next) { companion() = std::move(next); }

void frameFlushing() {
    if (companion()) companion()();
}

}  // namespace tarv::x11
