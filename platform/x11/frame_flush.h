// Requests that go out at a steady pace share the flush of a frame that
// goes out at about the same time: the server then reads them in one go
// and the program sends them without a wake-up of their own. The lock's
// check of its grabs rides on the saver's frames this way.
#pragma once

#include <functional>

namespace tarv::x11 {

// What a frame's flush takes along (one at a time); empty for nothing.
void setFrameCompanion(std::function<void()> companion);

// Called by a surface just before it flushes a frame.
void frameFlushing();

}  // namespace tarv::x11
