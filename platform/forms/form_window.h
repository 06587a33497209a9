// The Qt window behind a form: turns Qt's events into the form's handlers
// and paints the windowless controls (internal to the runtime).
#pragma once

#include <QWidget>

namespace tarv::forms {

class Form;

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form& form_;
    // The form's own surface must be redrawn (shown, exposed, resized):
    // the next paint runs the form's paint handler. Repaints of a control
    // alone never set it.
    bool surfaceDamaged_ = false;
    bool watching_ = false;  // the native window's exposures
};

}  // namespace tarv::forms
