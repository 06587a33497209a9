// The forms runtime's back end: what gives forms and controls their
// native windows, paints them, runs timers and the event loop, and loads
// the program's pictures. The runtime's logic (geometry in twips, the
// close gate and held input, the controls' bookkeeping, tab order, device
// contexts and block transfers, message hooks) is the same on every
// system and lives beside this header; a back end (qt/, win32/) carries
// out only what it is asked here. Forms never include this header.
#pragma once

#include "platform/forms/colour.h"
#include "platform/forms/pixel_buffer.h"
#include "platform/forms/pixels.h"
#include "platform/installed.h"
#include "platform/window_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarv::forms {

class CommandButton;
class Form;
class Label;
class Picture;
class PictureBox;
class TextBox;
class WindowedControl;
class WindowlessControl;
struct Font;
enum class BorderStyle;

// What windowless controls paint on: a form's window, or a window
// system's scratch image of it.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fillRect(const PixelRect& r, OleColor colour) = 0;
    // The picture unscaled with its top-left corner at (x, y).
    virtual void drawPicture(int x, int y, const Picture& picture) = 0;
    // The label's caption in its font, colour and alignment, wrapped to
    // the rectangle and clipped to it.
    virtual void drawCaption(const Label& label, const PixelRect& r) = 0;
};

// Whatever a back end keeps with an object of the runtime (a picture's
// pixels as the display wants them, a caption laid out): made by the back
// end when it first needs it, dropped with the object.
class BackEndCache {
public:
    virtual ~BackEndCache() = default;
};

// A form's native top-level window.
class NativeForm {
public:
    virtual ~NativeForm() = default;
    // The window's decoration; the definition sets it before the native
    // window exists.
    virtual void setFrameStyle(BorderStyle border, bool minButton, bool maxButton) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setIcon(const Picture& icon) = 0;
    // The client area on the screen; fixed for forms that cannot be
    // resized.
    virtual void setClientGeometry(const PixelRect& client, bool fixedSize) = 0;
    // The native window's handle, made when first asked; 0 from
    // existingHandle() while there is none.
    virtual HWND handle() = 0;
    virtual HWND existingHandle() const = 0;
    // Part of the client area, or all of it, must be painted afresh.
    virtual void repaint(const PixelRect& pixels) = 0;
    virtual void repaintAll() = 0;
    virtual void controlRemoved(const WindowlessControl& control) = 0;
    // Asked once, before the window first shows.
    virtual void prepareFirstShow(bool windowlessControlsOnly) = 0;
    // The window blocks every other window of the program while shown.
    virtual void setModal() = 0;
    virtual void show() = 0;
    virtual void raiseAndActivate() = 0;
    virtual void raise() = 0;
    virtual void hide() = 0;
    // Runs the event loop until endModalLoop().
    virtual void runModalLoop() = 0;
    virtual void endModalLoop() = 0;
    // Runs the task from the event loop, unless the window is gone first.
    virtual void post(std::function<void()> task) = 0;
    // Tab moves through these controls in this order, and the form itself
    // takes no focus; the first control (if any) gets it, as by Tab.
    virtual void setTabOrder(const std::vector<WindowedControl*>& order, WindowedControl* first) = 0;
};

// A windowed control's native child window.
class NativeControl {
public:
    virtual ~NativeControl() = default;
    virtual void setGeometry(const PixelRect& place) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void focus() = 0;
    virtual bool hasFocus() const = 0;
    // Enabled, and of a kind that takes the focus.
    virtual bool canTakeFocus() const = 0;
    virtual void setTakesFocus(bool takes) = 0;
    virtual HWND handle() = 0;
};

class NativeTextBox : public NativeControl {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual std::string displayedText() const = 0;
    virtual void setBackColor(OleColor colour) = 0;
    virtual void setForeColor(OleColor colour) = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void setTakesPastes(bool takes) = 0;
    // Shows every character as this one; 0 shows the text itself.
    virtual void setMask(char32_t character) = 0;
};

class NativeButton : public NativeControl {
public:
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void click() = 0;
};

// Shows the box's border and its image (PictureBox's innerPixels()).
class NativePictureBox : public NativeControl {
public:
    // A rectangle of the inner area, or all of the box, changed.
    virtual void repaintInner(const PixelRect& inner) = 0;
    virtual void repaintAll() = 0;
};

class NativeTimer {
public:
    virtual ~NativeTimer() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

class FormsBackEnd {
public:
    virtual ~FormsBackEnd() = default;
    virtual std::unique_ptr<NativeForm> makeForm(Form& form) = 0;
    // A control's window is a child of its form's.
    virtual std::unique_ptr<NativeTextBox> makeTextBox(TextBox& box) = 0;
    virtual std::unique_ptr<NativeButton> makeButton(CommandButton& button, std::function<void()> clicked) = 0;
    virtual std::unique_ptr<NativePictureBox> makePictureBox(PictureBox& box) = 0;
    virtual std::unique_ptr<NativeTimer> makeTimer(std::function<void()> tick) = 0;
    // A picture built into the program, by its name in assets/asset_names.h;
    // a null buffer when there is none of that name.
    virtual PixelBuffer loadPicture(const char* name) = 0;
    // A system colour (0 … 24) as 0x00RRGGBB, as the desktop shows it now.
    virtual std::uint32_t systemColour(int index) = 0;
    // The primary screen, in pixels.
    virtual PixelRect screenRect() = 0;
};

inline Installed<FormsBackEnd> installedFormsBackEnd{"forms back end"};
inline FormsBackEnd& formsBackEnd() { return *installedFormsBackEnd; }
inline void installFormsBackEnd(FormsBackEnd* backEnd) { installedFormsBackEnd.install(backEnd); }

// A form colour as 0x00RRGGBB: system colours as the back end has them,
// unknown system colours black.
std::uint32_t rgbOf(OleColor colour);

// The runtime's objects as a back end needs to see them.
struct BackEndAccess {
    static NativeForm& native(const Form& form);
    static NativeControl* native(const WindowedControl& control);
    static Form& form(const WindowedControl& control);
    static const std::vector<WindowlessControl*>& windowlessControls(const Form& form);
    static const std::vector<WindowedControl*>& windowedControls(const Form& form);
    static PixelRect pixelRect(const WindowlessControl& control);
    // Runs the form's close gate for a close asked for by the user (the
    // close box, Alt+F4).
    static void closeRequestedByUser(Form& form);
    // Runs a handler of the form's input through its hold (form.h).
    static void deliverInput(Form& form, std::function<void()> handler);
    static void windowExposed(Form& form);
    static void setTopmost(Form& form);

    // A picture's pixels; null for no picture. The cache is the back
    // end's to fill.
    static const PixelBuffer* pixels(const Picture& picture);
    static std::unique_ptr<BackEndCache>& cache(const Picture& picture);
    static Picture picture(PixelBuffer pixels);
    // A label's laid-out caption, the back end's to fill and drop.
    static std::unique_ptr<BackEndCache>& cache(const Label& label);
    // The pixels a picture box shows inside its border.
    static const PixelBuffer& innerPixels(const PictureBox& box);
};

}  // namespace tarv::forms
