#include "platform/forms/label.h"
#include "platform/forms/picture.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/qt/qt_colour.h"
#include "platform/forms/qt/qt_font.h"

#include <QPainter>
#include <QStaticText>
#include <QTextOption>
#include <algorithm>

namespace tarv::forms {

namespace {

// A label's font, resolved once per change rather than on every repaint,
// and its caption laid out once for the label's width, so that drawing it
// again (a sprite crossing it, the clock's second) shapes no text. The
// layout is kept only for single-line text without control characters,
// where it draws the very pixels of a fresh layout.
struct LaidOutCaption final : BackEndCache {
    explicit LaidOutCaption(const Font& font) : font(toQFont(font)) {}
    QFont font;
    std::unique_ptr<QStaticText> laidOut;
    int laidOutWidth = -1;
};

}  // namespace

void QtCanvas::fillRect(const PixelRect& r, OleColor colour) { painter_.fillRect(toQRect(r), toQColor(colour)); }

void QtCanvas::drawPicture(int x, int y, const Picture& picture) {
    if (const QPixmap* pixmap = Internals::pixmap(picture)) painter_.drawPixmap(x, y, *pixmap);
}

void QtCanvas::drawCaption(const Label& label, const PixelRect& place) {
    std::unique_ptr<BackEndCache>& cache = BackEndAccess::cache(label);
    if (!cache) cache = std::make_unique<LaidOutCaption>(label.font());
    auto& text = static_cast<LaidOutCaption&>(*cache);
    const QRect r = toQRect(place);
    const std::string& caption = label.Caption();

    int flags = Qt::AlignTop | Qt::TextWordWrap;
    switch (label.alignment()) {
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
    painter_.save();
    painter_.setClipRect(r);
    painter_.setFont(text.font);
    painter_.setPen(toQColor(label.ForeColor()));
    const bool plain = std::none_of(caption.begin(), caption.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (plain) {
        if (!text.laidOut || text.laidOutWidth != r.width()) {
            text.laidOut = std::make_unique<QStaticText>(QString::fromStdString(caption));
            QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
            option.setWrapMode(QTextOption::WordWrap);
            text.laidOut->setTextOption(option);
            text.laidOut->setTextWidth(r.width());
            text.laidOutWidth = r.width();
        }
        painter_.drawStaticText(r.topLeft(), *text.laidOut);
    } else {
        painter_.drawText(r, flags, QString::fromStdString(caption));
    }
    painter_.restore();
}

}  // namespace tarv::forms
