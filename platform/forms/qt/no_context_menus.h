// No context menu ever opens in the program.
//
// A context menu is a popup, and a Qt popup takes the keyboard and the
// pointer for itself while it is open and lets them go when it closes:
// over a locked screen that would leave both free for other clients. The
// program's forms define no menus, so none is lost.
#pragma once

namespace tarv::forms {

// Swallows every context-menu request (Menu key, Shift+F10, right button)
// of every widget of the application; idempotent.
void refuseContextMenus();

}  // namespace tarv::forms
