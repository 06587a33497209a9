// A top-level form: a window with its controls and one handler per event.
//
// Geometry is kept in twips as floating-point numbers, so that a value
// reads back exactly as it was set (a centred dialog may sit at 3502.5),
// and shown at twips ÷ twips-per-pixel. Left, Top, Width and Height are
// the outer rectangle, the window manager's frame included; the client
// area inside the frame is what the form's definition gives. A form with
// a border learns its frame from the window manager when it loads, before
// it first maps, so that its load handler already sees the outer size;
// without a window manager the outer size is the client size. A form
// loaded while the window system frames windows itself (a lock frames the
// dialogs over it) is a window no window manager manages, with the
// system's frame.
#pragma once

#include "platform/forms/colour.h"
#include "platform/forms/geometry.h"
#include "platform/forms/picture.h"
#include "platform/window_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarv::forms {

class WindowlessControl;
class WindowedControl;
class Timer;
struct BackEndAccess;

enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3 };

// Why a close was requested, as the query-unload handler receives it.
enum UnloadMode : std::int16_t { vbFormControlMenu = 0, vbFormCode = 1 };

// Mouse buttons and shift keys as handlers receive them.
enum MouseButton : std::int16_t { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftMask : std::int16_t { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Appearance, as the form's definition sets it.
    void setCaption(const std::string& caption);
    const std::string& Caption() const;
    void setBorderStyle(BorderStyle style);
    void setMinButton(bool present);
    void setMaxButton(bool present);
    void setShowInTaskbar(bool shown);
    // A bordered form has a control menu and a close box.
    bool HasControlMenu() const;
    void setBackColor(OleColor colour);
    OleColor BackColor() const;
    void setForeColor(OleColor colour);
    OleColor ForeColor() const;
    void setIcon(const Picture& icon);
    // Another client's window that this form belongs to, such as the host
    // window that opened it: the window manager keeps the form above it.
    void setOwner(HWND owner);
    // The definition's place and size of the client area; the outer size
    // is this size plus the frame.
    void setClientArea(double left, double top, double width, double height);

    // Outer geometry, in twips. Moving keeps the client size unless a new
    // outer size is given.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    // The drawing position of the form's own graphics; nothing draws, so
    // it stays at the top-left corner.
    double CurrentX() const { return 0; }
    double CurrentY() const { return 0; }

    // The native window handle (creates the native window).
    HWND hWnd();

    // Lifecycle: loading runs Form_Load once; showing loads first. A modal
    // show returns when the form has been unloaded. Unload asks the
    // query-unload handler first and returns whether the form is gone.
    void Load();
    void Show();
    void ShowModal();
    bool Unload();
    bool IsLoaded() const;

    // Event handlers.
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
        (void)cancel, (void)unloadMode;
    }
    virtual void Form_Unload(std::int16_t& cancel) { (void)cancel; }
    virtual void Form_KeyDown(std::int16_t& keyCode, std::int16_t shift) { (void)keyCode, (void)shift; }
    virtual void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void Form_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void Form_Paint() {}

    // Drawing order of the windowless controls, front first. Controls left
    // out lie behind the listed ones, in the order they were created.
    void setDrawingOrder(std::initializer_list<const WindowlessControl*> frontToBack);

private:
    // The runtime's side of the form, for its controls and its back end
    // (back_end.h).
    friend class Timer;
    friend class WindowedControl;
    friend class WindowlessControl;
    friend struct BackEndAccess;
    void invalidatePixels(int x, int y, int width, int height);
    void addControl(WindowlessControl* control);
    void removeControl(WindowlessControl* control);
    void addControl(WindowedControl* control);
    void removeControl(WindowedControl* control);
    void addTimer(Timer* timer);
    void removeTimer(Timer* timer);
    const std::vector<WindowlessControl*>& windowlessControls() const;
    // Runs the close gate for a close asked for by the window manager.
    void closeRequestedByUser();
    // Keeps the form above every other window, full-screen ones included.
    void setTopmost();
    // The native window has been exposed.
    void windowExposed();
    // The frame the form's geometry assumes, in pixels.
    const FrameExtents& frame() const;

    // Tells the system once that the modal window has closed.
    void closeModal(HWND dialog);
    // Runs a handler of the form's input (a key, a click, a move). While
    // the form's close gate runs, input that reaches the form (its modal
    // dialog has closed, the gate has not returned yet) waits until the gate
    // has returned, as input waits while a modal window blocks the form:
    // run at once, it would ask a gate that is still running, which refuses,
    // and the key or click would be lost.
    void deliverInput(std::function<void()> handler);
    void deliverHeldInput();

    struct Impl;
    std::unique_ptr<Impl> d;

    bool unloadWithMode(std::int16_t mode);
    void applyGeometry();
    void learnFrame();
    void adoptFrame(const FrameExtents& frame);
    void updateWindowFlags();
    void applyTabOrder();
};

int loadedFormCount();

}  // namespace tarv::forms
