#include "platform/forms/shape.h"

#include "platform/forms/internals.h"
#include "platform/forms/qt_colour.h"

#include <QPainter>

namespace tarv::forms {

Shape::Shape(Form& form, TwipsRect place) : WindowlessControl(form, place) {}

void Shape::setFillStyle(FillStyle style) { fillStyle_ = style, invalidate(); }
void Shape::setFillColor(OleColor colour) { fillColor_ = colour, invalidate(); }
void Shape::setBorderColor(OleColor colour) { borderColor_ = colour, invalidate(); }
void Shape::setBorderWidth(int pixels) { borderWidth_ = pixels, invalidate(); }

void Shape::paint(Canvas& canvas) const {
    QPainter& painter = canvas.painter;
    const QRect r = Internals::pixelRect(*this);
    if (fillStyle_ == FillStyle::Solid) painter.fillRect(r, toQColor(fillColor_));
    const QColor border = toQColor(borderColor_);
    for (int i = 0; i < borderWidth_ && 2 * i < r.width() && 2 * i < r.height(); ++i) {
        const QRect ring = r.adjusted(i, i, -i, -i);
        painter.fillRect(ring.x(), ring.y(), ring.width(), 1, border);
        painter.fillRect(ring.x(), ring.bottom(), ring.width(), 1, border);
        painter.fillRect(ring.x(), ring.y(), 1, ring.height(), border);
        painter.fillRect(ring.right(), ring.y(), 1, ring.height(), border);
    }
}

}  // namespace tarv::forms
