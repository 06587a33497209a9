#include "platform/x11/server_surface.h"

#include "platform/forms/windowless_control.h"
#include "platform/x11/display.h"
#include "platform/x11/frame_flush.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSysInfo>
#include <QWidget>
#include <algorithm>

// Xlib's macros clash with Qt's headers: Xlib comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tarv::x11 {

namespace {

// The scratch pixmap's size: larger areas (the first showing, exposures)
// are composed tile by tile, so that the server holds no second copy of
// a whole window.
constexpr int tile = 256;

long long area(const QRect& r) { return static_cast<long long>(r.width()) * r.height(); }

// The rectangles gathered into few boxes: a box is composed in
// one go, and neighbours such as the bands of overlapping sprites cost
// fewer requests as one box than apart. Two boxes merge when their union
// is not much larger than what they cover.
std::vector<QRect> boxesOf(const std::vector<QRect>& rects) {
    std::vector<QRect> boxes;
    for (const QRect& r : rects)
        if (!r.isEmpty()) boxes.push_back(r);
    std::vector<long long> covered;
    for (const QRect& r : boxes) covered.push_back(area(r));
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const QRect both = boxes[i] | boxes[j];
                const long long sum = covered[i] + covered[j];
                if (area(both) > 2 * sum && area(both) > tile * tile / 4) continue;
                boxes[i] = both;
                covered[i] = sum;
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                covered.erase(covered.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    return boxes;
}

// Sends an image of RGB32 pixels to a drawable of depth 24.
void put(Display* dpy, Drawable drawable, GC gc, const QImage& pixels, int x, int y) {
    XImage* image =
        XCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)), 24, ZPixmap, 0,
                     const_cast<char*>(reinterpret_cast<const char*>(pixels.constBits())),
                     static_cast<unsigned>(pixels.width()), static_cast<unsigned>(pixels.height()), 32,
                     static_cast<int>(pixels.bytesPerLine()));
    if (!image) return;
    // Qt's pixels are 32-bit words in the host's order; Xlib swaps them
    // for a server of the other order.
    image->byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
    XPutImage(dpy, drawable, gc, image, 0, 0, x, y, static_cast<unsigned>(pixels.width()),
              static_cast<unsigned>(pixels.height()));
    image->data = nullptr;  // Qt's
    XDestroyImage(image);
}

GC newGc(Display* dpy, Drawable drawable) {
    // No GraphicsExpose or NoExpose events: every copy is from a pixmap.
    XGCValues values{};
    values.graphics_exposures = False;
    return XCreateGC(dpy, drawable, GCGraphicsExposures, &values);
}

}  // namespace

std::unique_ptr<forms::ControlSurface> ServerSurface::make(QWidget& window) {
    Display* dpy = display();
    if (!dpy) return nullptr;
    const auto id = static_cast<Window>(window.winId());
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy, id, &attributes) || attributes.depth != 24 || !attributes.visual ||
        attributes.visual->c_class != TrueColor || attributes.visual->red_mask != 0xff0000 ||
        attributes.visual->green_mask != 0xff00 || attributes.visual->blue_mask != 0xff)
        return nullptr;
    return std::unique_ptr<forms::ControlSurface>(new ServerSurface(dpy, id));
}

ServerSurface::ServerSurface(Display* dpy, unsigned long window) : dpy_(dpy), window_(window) {
    scratch_ = XCreatePixmap(dpy_, window_, tile, tile, 24);
    gc_ = newGc(dpy_, scratch_);
}

ServerSurface::~ServerSurface() {
    for (const auto& [key, pixmap] : pixmaps_) XFreePixmap(dpy_, pixmap);
    XFreePixmap(dpy_, scratch_);
    XFreeGC(dpy_, gc_);
}

// A picture goes to the server the first time a control shows it, and
// stays there for every control that shows it after.
unsigned long ServerSurface::pixmapOf(const QPixmap& picture) {
    const auto found = pixmaps_.find(picture.cacheKey());
    if (found != pixmaps_.end()) return found->second;
    const Pixmap pixmap = XCreatePixmap(dpy_, window_, static_cast<unsigned>(picture.width()),
                                        static_cast<unsigned>(picture.height()), 24);
    put(dpy_, pixmap, gc_, picture.toImage().convertToFormat(QImage::Format_RGB32), 0, 0);
    pixmaps_.emplace(picture.cacheKey(), pixmap);
    return pixmap;
}

void ServerSurface::draw(const std::vector<QRect>& rects, const QColor& background,
                         const std::vector<forms::WindowlessControl*>& frontToBack) {
    XSetForeground(dpy_, gc_, background.rgb() & 0xffffff);
    for (const QRect& box : boxesOf(rects))
        for (int y = box.top(); y <= box.bottom(); y += tile)
            for (int x = box.left(); x <= box.right(); x += tile) {
                const QRect part(x, y, std::min(tile, box.right() + 1 - x),
                                 std::min(tile, box.bottom() + 1 - y));
                const bool onlyPictures =
                    std::all_of(frontToBack.begin(), frontToBack.end(), [&](const auto* c) {
                        return !c->Visible() || c->plainPicture() || !c->pixelRect().intersects(part);
                    });
                if (onlyPictures)
                    composeOnServer(part, frontToBack);
                else
                    composeHere(part, background, frontToBack);
            }
    XFlush(dpy_);
    frameFlushing();
}

// The background, the pictures that meet the box from the back, then the
// finished box to the window in one copy.
void ServerSurface::composeOnServer(const QRect& box,
                                    const std::vector<forms::WindowlessControl*>& frontToBack) {
    XFillRectangle(dpy_, scratch_, gc_, 0, 0, static_cast<unsigned>(box.width()),
                   static_cast<unsigned>(box.height()));
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        const forms::WindowlessControl& control = **it;
        const QPixmap* picture = control.Visible() ? control.plainPicture() : nullptr;
        if (!picture) continue;
        const QRect placed(control.pixelRect().topLeft(), picture->size());
        const QRect part = placed & box;
        if (part.isEmpty()) continue;
        XCopyArea(dpy_, pixmapOf(*picture), scratch_, gc_, part.x() - placed.x(), part.y() - placed.y(),
                  static_cast<unsigned>(part.width()), static_cast<unsigned>(part.height()),
                  part.x() - box.x(), part.y() - box.y());
    }
    XCopyArea(dpy_, scratch_, window_, gc_, 0, 0, static_cast<unsigned>(box.width()),
              static_cast<unsigned>(box.height()), box.x(), box.y());
}

// The box drawn as Qt's backing store would draw it, then sent as it is.
void ServerSurface::composeHere(const QRect& box, const QColor& background,
                                const std::vector<forms::WindowlessControl*>& frontToBack) {
    QImage pixels(box.size(), QImage::Format_RGB32);
    pixels.fill(background);
    QPainter painter(&pixels);
    painter.translate(-box.topLeft());
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        const forms::WindowlessControl& control = **it;
        if (control.Visible() && control.pixelRect().intersects(box)) control.paint(painter);
    }
    painter.end();
    put(dpy_, window_, gc_, pixels, box.x(), box.y());
}

}  // namespace tarv::x11
