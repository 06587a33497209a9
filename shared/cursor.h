// Hiding and showing the mouse cursor over the saver. Each is a loop that
// calls ShowCursor at least once, until the display count is clearly past
// zero, whatever count other code left behind.
#pragma once

namespace tarv {

// Until the count is below -5 (from 0: six calls, leaving -6).
void HideMouseCursor();
// Until the count is above 5 (from -6: twelve calls, leaving 6).
void ShowMouseCursor();

}  // namespace tarv
