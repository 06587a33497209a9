#include "platform/forms/device_context.h"

#include <map>

namespace tarv::forms {

namespace {

std::map<HDC, DeviceContext*>& contexts() {
    static std::map<HDC, DeviceContext*> all;
    return all;
}

// Far from small numbers, so that a stray integer is unlikely to name one.
HDC nextHandle = 0x00DC0001;

}  // namespace

HDC registerDeviceContext(DeviceContext* context) {
    const HDC handle = nextHandle++;
    contexts()[handle] = context;
    return handle;
}

void unregisterDeviceContext(HDC handle) { contexts().erase(handle); }

DeviceContext* findDeviceContext(HDC handle) {
    const auto it = contexts().find(handle);
    return it == contexts().end() ? nullptr : it->second;
}

}  // namespace tarv::forms
