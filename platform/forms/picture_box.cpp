#include "platform/forms/picture_box.h"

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
        const QImage& image = box_.innerImage();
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

PictureBox::PictureBox(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), widget_(new PictureBoxWidget(*this)) {
    context_.image = &image_;
    context_.changed = [this](const QRect& area) {
        const int b = borderPixels();
        widget_->update(area.translated(b, b));
        lookChanged(*this);
    };
    attach(widget_);
    layOut(false);
}

PictureBox::~PictureBox() {
    if (handle_) unregisterDeviceContext(handle_);
}

QSize PictureBox::innerSize() const {
    const QRect outer = toPixels(TwipsRect{Left(), Top(), Width(), Height()}, Screen.TwipsPerPixelX(),
                                 Screen.TwipsPerPixelY());
    const int b = borderPixels();
    return QSize(std::max(0, outer.width() - 2 * b), std::max(0, outer.height() - 2 * b));
}

float PictureBox::ScaleWidth() const {
    const int pixels = innerSize().width();
    if (scaleMode_ == ScaleMode::Pixels) return static_cast<float>(pixels);
    return static_cast<float>(pixels * Screen.TwipsPerPixelX());
}

float PictureBox::ScaleHeight() const {
    const int pixels = innerSize().height();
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

void PictureBox::setTabStop(bool on) { widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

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
    if (innerSize() != image_.size()) layOut(autoRedraw_);
}

// The image of the inner area: the background colour, the picture at the
// top-left corner over it, and, when drawing is kept, the old image over
// both where the two sizes overlap.
void PictureBox::layOut(bool keepDrawing) {
    QImage image(innerSize(), QImage::Format_RGB32);
    image.fill(toQColor(backColor_));
    if (!image.isNull()) {
        QPainter painter(&image);
        if (const QPixmap* pixmap = picture_.pixmap()) painter.drawPixmap(0, 0, *pixmap);
        if (keepDrawing && !image_.isNull()) painter.drawImage(0, 0, image_);
    }
    image_ = std::move(image);
    widget_->update();
    lookChanged(*this);
}

HDC PictureBox::hDC() {
    if (!handle_) handle_ = registerDeviceContext(&context_);
    return handle_;
}

Picture PictureBox::Image() const { return Picture::fromImage(image_); }

}  // namespace tarv::forms
