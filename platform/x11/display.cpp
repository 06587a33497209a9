#include "platform/x11/display.h"

#include <QGuiApplication>

namespace tarv::x11 {

Display* display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace tarv::x11
