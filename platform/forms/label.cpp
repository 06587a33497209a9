#include "platform/forms/label.h"

#include "platform/forms/internals.h"
#include "platform/forms/qt_colour.h"
#include "platform/forms/qt_font.h"

#include <QPainter>
#include <QStaticText>
#include <QTextOption>
#include <algorithm>

namespace tarv::forms {

struct Label::Text {
    // Resolved once per font change, not on every repaint.
    QFont font;
    // The caption laid out once for the label's width, so that drawing it
    // again (a sprite crossing it, the clock's second) shapes no text.
    // Only for single-line text without control characters, where it
    // draws the very pixels of a fresh layout; dropped on any change.
    std::unique_ptr<QStaticText> laidOut;
    int laidOutWidth = -1;
};

Label::Label(Form& form, TwipsRect place)
    : WindowlessControl(form, place), text_(std::make_unique<Text>(Text{toQFont(font_), nullptr, -1})) {}

Label::~Label() = default;

void Label::forgetLayout() { text_->laidOut.reset(); }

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
    text_->font = toQFont(font_);
    forgetLayout();
    invalidate();
}

void Label::paint(Canvas& canvas) const {
    QPainter& painter = canvas.painter;
    const QRect r = Internals::pixelRect(*this);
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
    painter.setFont(text_->font);
    painter.setPen(toQColor(foreColor_));
    const bool plain = std::none_of(caption_.begin(), caption_.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (plain) {
        std::unique_ptr<QStaticText>& laidOut = text_->laidOut;
        if (!laidOut || text_->laidOutWidth != r.width()) {
            laidOut = std::make_unique<QStaticText>(QString::fromStdString(caption_));
            QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
            option.setWrapMode(QTextOption::WordWrap);
            laidOut->setTextOption(option);
            laidOut->setTextWidth(r.width());
            text_->laidOutWidth = r.width();
        }
        painter.drawStaticText(r.topLeft(), *laidOut);
    } else {
        painter.drawText(r, flags, QString::fromStdString(caption_));
    }
    painter.restore();
}

}  // namespace tarv::forms
