#include "shared/cursor.h"

#include "platform/system_calls.h"

namespace tarv {

void HideMouseCursor() {
    while (ShowCursor(false) >= -5) {
    }
}

void ShowMouseCursor() {
    while (ShowCursor(true) <= 5) {
    }
}

}  // namespace tarv
