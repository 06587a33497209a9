#include "platform/forms/picture_box.h"

#include "platform/forms/back_end.h"
#include "platform/forms/device_context.h"
#include "platform/forms/pixels.h"

#include <algorithm>

namespace tarv::forms {

namespace {

// The inner area's size in pixels.
PixelRect innerArea(const PictureBox& box) {
    const PixelRect outer = toPixels(TwipsRect{box.Left(), box.Top(), box.Width(), box.Height()},
                                     Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY());
    const int b = box.borderPixels();
    return {0, 0, std::max(0, outer.width - 2 * b), std::max(0, outer.height - 2 * b)};
}

}  // namespace

struct PictureBox::Pixels {
    PixelBuffer image;
    DeviceContext context;
};

const PixelBuffer& BackEndAccess::innerPixels(const PictureBox& box) { return box.pixels_->image; }

PictureBox::PictureBox(Form& form, TwipsRect place, int tabIndex)
    : WindowedControl(form, place, tabIndex), pixels_(std::make_unique<Pixels>()),
      native_(formsBackEnd().makePictureBox(*this)) {
    pixels_->context.image = &pixels_->image;
    pixels_->context.changed = [this](const PixelRect& area) {
        native_->repaintInner(area);
    };
    attach(native_.get());
    layOut(false);
}

PictureBox::~PictureBox() {
    if (handle_) unregisterDeviceContext(handle_);
}

float PictureBox::ScaleWidth() const {
    const int pixels = innerArea(*this).width;
    if (scaleMode_ == ScaleMode::Pixels) return static_cast<float>(pixels);
    return static_cast<float>(pixels * Screen.TwipsPerPixelX());
}

float PictureBox::ScaleHeight() const {
    const int pixels = innerArea(*this).height;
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

void PictureBox::setTabStop(bool on) { native_->setTakesFocus(on); }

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
    const PixelRect inner = innerArea(*this);
    if (inner.width != pixels_->image.width || inner.height != pixels_->image.height) layOut(autoRedraw_);
}

// The image of the inner area: the background colour, the picture at the
// top-left corner over it, and, when drawing is kept, the old image over
// both where the two sizes overlap.
void PictureBox::layOut(bool keepDrawing) {
    const PixelRect inner = innerArea(*this);
    PixelBuffer image(inner.width, inner.height, 0xFF000000u | rgbOf(backColor_));
    if (!image.isNull()) {
        if (const PixelBuffer* picture = BackEndAccess::pixels(picture_)) drawOver(image, 0, 0, *picture);
        if (keepDrawing && !pixels_->image.isNull()) drawOver(image, 0, 0, pixels_->image);
    }
    pixels_->image = std::move(image);
    native_->repaintAll();
}

HDC PictureBox::hDC() {
    if (!handle_) handle_ = registerDeviceContext(&pixels_->context);
    return handle_;
}

Picture PictureBox::Image() const { return BackEndAccess::picture(pixels_->image); }

}  // namespace tarv::forms
