// The system's calls under their well-known names, so that form code reads
// like the handlers it implements: one header for all of them. Each
// forwards to the installed PlatformCalls or RuntimeServices.
#pragma once

#include "platform/graphics_calls.h"
#include "platform/runtime_calls.h"
#include "platform/screen.h"
#include "platform/window_calls.h"
