#include "platform/forms/picture_box.h"
#include "platform/forms/qt/qt_colour.h"
#include "platform/forms/qt/qt_control.h"
#include "platform/forms/qt/window_hooks.h"

#include <QPaintEvent>
#include <QPainter>

namespace tarv::forms {

namespace {

constexpr OleColor windowFrameColour = 0x80000006;

// Paints the border and the box's image; keys and clicks it does not use
// go on to the form.
class PictureBoxWidget : public QWidget {
public:
    explicit PictureBoxWidget(const PictureBox& box) : box_(box) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const int b = box_.borderPixels();
        // Whatever the image does not cover (a box just resized) shows the
        // background colour.
        painter.fillRect(event->rect(), toQColor(box_.BackColor()));
        painter.drawImage(QPoint(b, b), Internals::innerImage(box_));
        if (b > 0) {
            painter.setPen(toQColor(windowFrameColour));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    const PictureBox& box_;
};

class QtPictureBox final : public QtControl<NativePictureBox> {
public:
    explicit QtPictureBox(PictureBox& box) : QtControl(BackEndAccess::form(box), new PictureBoxWidget(box)), box_(box) {}

    void repaintInner(const PixelRect& inner) override {
        const int b = box_.borderPixels();
        widget_->update(toQRect(inner.translated(b, b)));
        lookChanged();
    }
    void repaintAll() override {
        widget_->update();
        lookChanged();
    }

private:
    void lookChanged() {
        if (QtWindowHooks* hooks = qtWindowHooks()) hooks->controlLookChanged(*widget_);
    }

    const PictureBox& box_;
};

}  // namespace

std::unique_ptr<NativePictureBox> makeQtPictureBox(PictureBox& box) { return std::make_unique<QtPictureBox>(box); }

}  // namespace tarv::forms
