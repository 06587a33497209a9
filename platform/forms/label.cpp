#include "platform/forms/label.h"

#include "platform/forms/qt_colour.h"
#include "platform/forms/qt_font.h"

#include <QPainter>
#include <QStaticText>
#include <QTextOption>
#include <algorithm>

namespace tarv::forms {

Label::Label(Form& form, TwipsRect place)
    : WindowlessControl(form, place), qfont_(std::make_shared<QFont>(toQFont(font_))) {}

Label::~Label() = default;

void Label::forgetLayout() { laidOut_.reset(); }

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
    qfont_ = std::make_shared<QFont>(toQFont(font_));
    forgetLayout();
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
    const bool plain = std::none_of(caption_.begin(), caption_.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (plain) {
        if (!laidOut_ || laidOutWidth_ != r.width()) {
            laidOut_ = std::make_unique<QStaticText>(QString::fromStdString(caption_));
            QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
            option.setWrapMode(QTextOption::WordWrap);
            laidOut_->setTextOption(option);
            laidOut_->setTextWidth(r.width());
            laidOutWidth_ = r.width();
        }
        painter.drawStaticText(r.topLeft(), *laidOut_);
    } else {
        painter.drawText(r, flags, QString::fromStdString(caption_));
    }
    painter.restore();
}

}  // namespace tarv::forms
