#include "platform/forms/label.h"

#include "platform/forms/back_end.h"

namespace tarv::forms {

Label::Label(Form& form, TwipsRect place) : WindowlessControl(form, place) {}

Label::~Label() = default;

std::unique_ptr<BackEndCache>& BackEndAccess::cache(const Label& label) { return label.layout_; }

void Label::forgetLayout() { layout_.reset(); }

void Label::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    forgetLayout();
    invalidate();
}

void Label::setForeColor(OleColor colour) { foreColor_ = colour, invalidate(); }
void Label::setBackColor(OleColor colour) { backColor_ = colour, invalidate(); }
void Label::setBackStyle(BackStyle style) { backStyle_ = style, invalidate(); }
void Label::setAlignment(Alignment alignment) { alignment_ = alignment, forgetLayout(), invalidate(); }
void Label::setFont(const Font& font) {
    font_ = font;
    forgetLayout();
    invalidate();
}

void Label::paint(Canvas& canvas) const {
    const PixelRect r = BackEndAccess::pixelRect(*this);
    if (backStyle_ == BackStyle::Opaque) canvas.fillRect(r, backColor_);
    if (!caption_.empty()) canvas.drawCaption(*this, r);
}

}  // namespace tarv::forms
