#include "platform/forms/label.h"

#include "platform/forms/qt_colour.h"
#include "platform/forms/qt_font.h"

#include <QPainter>

namespace tarv::forms {

Label::Label(Form& form, TwipsRect place)
    : WindowlessControl(form, place), qfont_(std::make_shared<QFont>(toQFont(font_))) {}

void Label::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    invalidate();
}

void Label::setForeColor(OleColor colour) { foreColor_ = colour, invalidate(); }
void Label::setBackColor(OleColor colour) { backColor_ = colour, invalidate(); }
void Label::setBackStyle(BackStyle style) { backStyle_ = style, invalidate(); }
void Label::setAlignment(Alignment alignment) { alignment_ = alignment, invalidate(); }
void Label::setFont(const Font& font) {
    font_ = font;
    qfont_ = std::make_shared<QFont>(toQFont(font_));
    invalidate();
}

void Label::paint(QPainter& painter) const {
    const QRect r = pixelRect();
    if (backStyle_ == BackStyle::Opaque) painter.fillRect(r, toQColor(backColor_));
    if (caption_.empty()) return;

    int flags = Qt::AlignTop | Qt::TextWordWrap;
    switch (alignment_) {
        case Alignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case Alignment::Right:
            flags |= Qt::AlignRight;
            break;
        case Alignment::Center:
            flags |= Qt::AlignHCenter;
            break;
    }
    painter.save();
    painter.setClipRect(r);
    painter.setFont(*qfont_);
    painter.setPen(toQColor(foreColor_));
    painter.drawText(r, flags, QString::fromStdString(caption_));
    painter.restore();
}

}  // namespace tarv::forms
