#include "platform/forms/picture_box.h"

#include "platform/forms/device_context.h"
#include "platform/forms/internals.h"
#include "platform/forms/lent_painting.h"
#include "platform/forms/pixels.h"
#include "platform/forms/qt_colour.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace tarv::forms {

namespace {

constexpr OleColor windowFrameColour = 0x80000006;

// The inner area's size in pixels.
QSize innerSize(const PictureBox& box) {
    const QRect outer = toPixels(TwipsRect{box.Left(), box.Top(), box.Width(), box.Height()},
                                 Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY());
    const int b = box.borderPixels();
    return QSize(std::max(0, outer.width() - 2 * b), std::max(0, outer.height() - 2 * b));
}

}  // namespace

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
        const QImage& image = Internals::innerImage(box_);
        // Whatever the image does not cover (a box just resized) shows the
        // background colour.
        painter.fillRect(event->rect(), toQColor(box_.BackColor()));
        painter.drawImage(QPoint(b, b), image);
        if (b > 0) {
            painter.setPen(toQColor(windowFrameColour));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    const PictureBox& box_;
};

struct PictureBox::Pixels {
    QImage image;
    DeviceContext context;
    PictureBoxWidget* widget = nullptr;  // owned by the form's window
};

const QImage& Internals::innerImage(const PictureBox& box) { return box.pixels_->image; }

PictureBox::PictureBox(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), pixels_(std::make_unique<Pixels>()) {
    pixels_->widget = new PictureBoxWidget(*this);
    pixels_->context.image = &pixels_->image;
    pixels_->context.changed = [this](const QRect& area) {
        const int b = borderPixels();
        pixels_->widget->update(area.translated(b, b));
        lookChanged(*this);
    };
    Internals::attach(*this, pixels_->widget);
    layOut(false);
}

PictureBox::~PictureBox() {
    if (handle_) unregisterDeviceContext(handle_);
}

float PictureBox::ScaleWidth() const {
    const int pixels = innerSize(*this).width();
    if (scaleMode_ == ScaleMode::Pixels) return static_cast<float>(pixels);
    return static_cast<float>(pixels * Screen.TwipsPerPixelX());
}

float PictureBox::ScaleHeight() const {
    const int pixels = innerSize(*this).height();
    if (scaleMode_ == ScaleMode::Pixels) return static_cast<float>(pixels);
    return static_cast<float>(pixels * Screen.TwipsPerPixelY());
}

void PictureBox::setBackColor(OleColor colour) {
    backColor_ = colour;
    layOut(false);
}

void PictureBox::setBorderStyle(BorderStyle style) {
    border_ = style == BorderStyle::None ? BorderStyle::None : BorderStyle::FixedSingle;
    if (autoSize_)
        sizeToPicture();
    else
        layOut(autoRedraw_);
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_) sizeToPicture();
}

void PictureBox::setTabStop(bool on) { pixels_->widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

void PictureBox::setPicture(const Picture& picture) {
    picture_ = picture;
    if (autoSize_) sizeToPicture();
    layOut(false);
}

void PictureBox::sizeToPicture() {
    if (picture_.isNull()) return;
    const int b = borderPixels();
    Move(Left(), Top(), (picture_.widthPixels() + 2 * b) * Screen.TwipsPerPixelX(),
         (picture_.heightPixels() + 2 * b) * Screen.TwipsPerPixelY());
}

void PictureBox::placeChanged() {
    if (innerSize(*this) != pixels_->image.size()) layOut(autoRedraw_);
}

// The image of the inner area: the background colour, the picture at the
// top-left corner over it, and, when drawing is kept, the old image over
// both where the two sizes overlap.
void PictureBox::layOut(bool keepDrawing) {
    QImage image(innerSize(*this), QImage::Format_RGB32);
    image.fill(toQColor(backColor_));
    if (!image.isNull()) {
        QPainter painter(&image);
        if (const QPixmap* pixmap = Internals::pixmap(picture_)) painter.drawPixmap(0, 0, *pixmap);
        if (keepDrawing && !pixels_->image.isNull()) painter.drawImage(0, 0, pixels_->image);
    }
    pixels_->image = std::move(image);
    pixels_->widget->update();
    lookChanged(*this);
}

HDC PictureBox::hDC() {
    if (!handle_) handle_ = registerDeviceContext(&pixels_->context);
    return handle_;
}

Picture PictureBox::Image() const { return Internals::picture(pixels_->image); }

}  // namespace tarv::forms
