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
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form& form_;
};

}  // namespace tarv::forms
