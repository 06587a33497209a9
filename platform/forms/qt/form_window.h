// The Qt window behind a form: turns Qt's events into the form's handlers
// and paints the windowless controls (internal to the Qt back end).
#pragma once

#include "platform/forms/back_end.h"

#include <QEventLoop>
#include <QWidget>
#include <memory>
#include <vector>

namespace tarv::forms {

class ControlSurface;
class Form;
class WindowlessControl;

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);
    ~FormWindow() override;

    // From now on the windowless controls reach the screen through this
    // surface instead of Qt's backing store; Qt paints nothing of its own.
    void drawThrough(std::unique_ptr<ControlSurface> surface);
    void controlRemoved(const WindowlessControl& control);
    // A rectangle of the window must be drawn afresh. With a surface the
    // rectangles wait until the program is about to wait for events, so
    // that whatever a handler changed is drawn in one go.
    void damage(const QRect& pixels);
    QPaintEngine* paintEngine() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void drawDamage();
    static void drawAllDamage();

    Form& form_;
    // The form's own surface must be redrawn (shown, exposed, resized):
    // the next paint runs the form's paint handler. Repaints of a control
    // alone never set it.
    bool surfaceDamaged_ = false;
    bool watching_ = false;  // the native window's exposures
    std::unique_ptr<ControlSurface> surface_;
    std::vector<QRect> damage_;
};

// The form's native window in the Qt back end.
class QtForm final : public NativeForm {
public:
    explicit QtForm(Form& form) : window_(std::make_unique<FormWindow>(form)) {}
    FormWindow& window() const { return *window_; }

    void setFrameStyle(BorderStyle border, bool minButton, bool maxButton) override;
    void setTitle(const std::string& title) override;
    void setIcon(const Picture& icon) override;
    void setClientGeometry(const PixelRect& client, bool fixedSize) override;
    HWND handle() override;
    HWND existingHandle() const override;
    void repaint(const PixelRect& pixels) override;
    void repaintAll() override;
    void controlRemoved(const WindowlessControl& control) override;
    void prepareFirstShow(bool windowlessControlsOnly) override;
    void setModal() override;
    void show() override;
    void raiseAndActivate() override;
    void raise() override;
    void hide() override;
    void runModalLoop() override;
    void endModalLoop() override;
    void post(std::function<void()> task) override;
    void setTabOrder(const std::vector<WindowedControl*>& order, WindowedControl* first) override;

private:
    std::unique_ptr<FormWindow> window_;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace tarv::forms
