// The Win32 back end's message loop: what the program runs once its first
// form shows, and what a modal form runs until it closes. Before a message
// is dispatched, the loop gives the forms what a dialog manager would: Tab
// and Shift+Tab move the focus through a form's windowed controls in the
// runtime's tab order, an access key (Alt and the letter after "&" in a
// button's caption) presses its button at once, and keys on their way to a
// form that has just been hidden go to the form shown before it.
#pragma once

namespace tarv::forms::win32 {

// Runs until `done` is true or the quit message comes; a quit message is
// put back for the loop outside.
void runMessagesUntil(const bool& done);
// Dispatches the messages that wait now and returns; false once the quit
// message came (it is put back).
bool processMessages();

}  // namespace tarv::forms::win32

namespace tarv::forms {

// Runs the program's messages until the last form has been unloaded (the
// Win32 port posts the quit message then); the quit message's code.
int runMessageLoop();

}  // namespace tarv::forms
