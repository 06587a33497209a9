// The program's window handles (32-bit numbers, as the host passes them
// on the command line) as the system's, and back. Windows keeps every
// window handle within 32 bits, sign-extended on 64-bit systems, so that
// 32- and 64-bit programs can pass them to each other.
#pragma once

#include "platform/window_types.h"

#include <windows.h>

namespace tarv::win32 {

inline ::HWND nativeWindow(tarv::HWND handle) {
    return reinterpret_cast<::HWND>(static_cast<LONG_PTR>(handle));
}

inline tarv::HWND programWindow(::HWND window) {
    return static_cast<tarv::HWND>(reinterpret_cast<LONG_PTR>(window));
}

}  // namespace tarv::win32
