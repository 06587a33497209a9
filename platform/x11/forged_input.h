// The program takes input only from the devices: key, button, pointer and
// focus events that another client sent (XSendEvent, which any client may
// aim at any window) are dropped before Qt sees them, so that no program
// can type into the unlock dialog or press its buttons.
#pragma once

namespace tarv::x11 {

// Installed last, so that it sees the events before every other filter.
void ignoreForgedInput();

}  // namespace tarv::x11
