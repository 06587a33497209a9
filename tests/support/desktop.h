// The desktop that the form tests act on, the same on every system: what a
// person does at the keyboard and with the mouse, what the display does to
// the program's windows, and the event loop that all of it goes through.
// Input reaches the real windows as the window system delivers it, and
// each action returns once the program has handled it, with whatever the
// handler ran (a modal dialog's loop included).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tarv::forms {
class Form;
class TextBox;
class WindowedControl;
}  // namespace tarv::forms

namespace tarv::test {

// A key as the form handlers number it (vbKey codes: 'A', ' ', 9 for Tab,
// 0x2D for Insert), the modifiers held (vbShiftMask, vbCtrlMask,
// vbAltMask) and the text it types (Qt takes it with the key; Windows
// makes it from the key itself).
struct Keystroke {
    std::int16_t keyCode;
    std::int16_t shift = 0;
    std::string text;
};

inline const Keystroke tabKey{9, 0, ""};
// The two keys that paste into a text box.
inline const Keystroke controlV{'V', 2, ""};
inline const Keystroke shiftInsert{0x2D, 1, ""};

class Desktop {
public:
    virtual ~Desktop() = default;

    // A key pressed while the form's window has the keyboard.
    virtual void pressKey(const forms::Form& form, const Keystroke& key) = 0;
    // A key pressed in the box, which has the keyboard focus for it.
    virtual void pressKey(forms::TextBox& box, const Keystroke& key) = 0;
    // A key pressed wherever the keyboard focus is now.
    virtual void pressKeyWhereTheFocusIs(const Keystroke& key) = 0;
    // The left button pressed, or the pointer moved, at a pixel of the
    // form's client area.
    virtual void click(const forms::Form& form, int x, int y) = 0;
    virtual void moveMouse(const forms::Form& form, int x, int y) = 0;
    // The window manager's close box on the form.
    virtual void clickCloseBox(forms::Form& form) = 0;
    // Another program puts the text on the clipboard.
    virtual void copyToClipboard(const std::string& text) = 0;

    // Part of a shown form's window is exposed, as when another window
    // that covered it goes away.
    virtual void exposePartOf(const forms::Form& form) = 0;
    // The control's window repaints now, as for its caret or its typing.
    virtual void repaintNow(const forms::WindowedControl& control) = 0;

    // Runs the task once the event loop turns, in whichever loop runs
    // next (a modal dialog's too).
    virtual void whenTheLoopTurns(std::function<void()> task) = 0;
    // Lets the event loop deliver what waits: updates, exposures, paints.
    virtual void letPendingEventsRun() = 0;
    // Drops the tasks that have not run, at the end of a test.
    virtual void dropPendingTasks() = 0;
};

// The desktop of this build's forms (Qt's offscreen platform on Linux,
// real windows under Wine on Windows), installed by the tests' main.
Desktop& desktop();
void installDesktop(Desktop* desktop);

// Lets the event loop deliver what waits (desktop().letPendingEventsRun()).
void settle();

}  // namespace tarv::test
