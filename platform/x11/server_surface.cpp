#include "platform/x11/server_surface.h"

#include "platform/forms/qt/internals.h"
#include "platform/forms/windowless_control.h"
#include "platform/x11/display.h"
#include "platform/x11/frame_flush.h"
#include "platform/x11/put_image.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>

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

xcb_rectangle_t rectangle(int x, int y, int width, int height) {
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(height)};
}

void copy(xcb_connection_t* c, xcb_drawable_t from, xcb_drawable_t to, xcb_gcontext_t gc, QPoint source,
          const QRect& target) {
    xcb_copy_area(c, from, to, gc, static_cast<std::int16_t>(source.x()), static_cast<std::int16_t>(source.y()),
                  static_cast<std::int16_t>(target.x()), static_cast<std::int16_t>(target.y()),
                  static_cast<std::uint16_t>(target.width()), static_cast<std::uint16_t>(target.height()));
}

// The visual of depth 24 with 8 bits each of red, green and blue, as Qt's
// RGB32 pixels have them.
bool isRgb24(xcb_connection_t* c, xcb_visualid_t visual) {
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return depth.data->depth == 24 && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                           v.data->blue_mask == 0xff;
    return false;
}

}  // namespace

std::unique_ptr<forms::ControlSurface> ServerSurface::make(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !takesRgb32AsItIs(c)) return nullptr;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool usable = attributes && isRgb24(c, attributes->visual);
    std::free(attributes);
    if (!usable) return nullptr;
    return std::unique_ptr<forms::ControlSurface>(new ServerSurface(c, id));
}

ServerSurface::ServerSurface(xcb_connection_t* c, std::uint32_t window) : c_(c), window_(window) {
    scratch_ = xcb_generate_id(c_);
    xcb_create_pixmap(c_, 24, scratch_, window_, tile, tile);
    // No GraphicsExpose or NoExpose events: every copy is from a pixmap.
    gc_ = xcb_generate_id(c_);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c_, gc_, scratch_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

ServerSurface::~ServerSurface() {
    for (const auto& [key, pixmap] : pixmaps_) xcb_free_pixmap(c_, pixmap);
    xcb_free_pixmap(c_, scratch_);
    xcb_free_gc(c_, gc_);
    xcb_flush(c_);
}

// A picture goes to the server the first time a control shows it, and
// stays there for every control that shows it after.
std::uint32_t ServerSurface::pixmapOf(const QPixmap& picture) {
    const auto found = pixmaps_.find(picture.cacheKey());
    if (found != pixmaps_.end()) return found->second;
    const xcb_pixmap_t pixmap = xcb_generate_id(c_);
    xcb_create_pixmap(c_, 24, pixmap, window_, static_cast<std::uint16_t>(picture.width()),
                      static_cast<std::uint16_t>(picture.height()));
    put(c_, pixmap, gc_, picture.toImage().convertToFormat(QImage::Format_RGB32), 0, 0);
    pixmaps_.emplace(picture.cacheKey(), pixmap);
    return pixmap;
}

void ServerSurface::draw(const std::vector<QRect>& rects, const QColor& background,
                         const std::vector<forms::WindowlessControl*>& frontToBack) {
    const std::uint32_t fill = background.rgb() & 0xffffff;
    xcb_change_gc(c_, gc_, XCB_GC_FOREGROUND, &fill);
    for (const QRect& box : boxesOf(rects))
        for (int y = box.top(); y <= box.bottom(); y += tile)
            for (int x = box.left(); x <= box.right(); x += tile) {
                const QRect part(x, y, std::min(tile, box.right() + 1 - x),
                                 std::min(tile, box.bottom() + 1 - y));
                const bool onlyPictures =
                    std::all_of(frontToBack.begin(), frontToBack.end(), [&](const auto* c) {
                        return !c->Visible() || c->plainPicture() ||
                               !forms::Internals::pixelRect(*c).intersects(part);
                    });
                if (onlyPictures)
                    composeOnServer(part, frontToBack);
                else
                    composeHere(part, background, frontToBack);
            }
    // What rides with the frame is queued after it, so that one write
    // carries both.
    frameFlushing();
    xcb_flush(c_);
}

// The background, the pictures that meet the box from the back, then the
// finished box to the window in one copy.
void ServerSurface::composeOnServer(const QRect& box,
                                    const std::vector<forms::WindowlessControl*>& frontToBack) {
    const xcb_rectangle_t whole = rectangle(0, 0, box.width(), box.height());
    xcb_poly_fill_rectangle(c_, scratch_, gc_, 1, &whole);
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        const forms::WindowlessControl& control = **it;
        const forms::Picture* plain = control.Visible() ? control.plainPicture() : nullptr;
        const QPixmap* picture = plain ? forms::Internals::pixmap(*plain) : nullptr;
        if (!picture) continue;
        const QRect placed(forms::Internals::pixelRect(control).topLeft(), picture->size());
        const QRect part = placed & box;
        if (part.isEmpty()) continue;
        copy(c_, pixmapOf(*picture), scratch_, gc_, part.topLeft() - placed.topLeft(),
             part.translated(-box.topLeft()));
    }
    copy(c_, scratch_, window_, gc_, {0, 0}, box);
}

// The box drawn as Qt's backing store would draw it, then sent as it is.
void ServerSurface::composeHere(const QRect& box, const QColor& background,
                                const std::vector<forms::WindowlessControl*>& frontToBack) {
    QImage pixels(box.size(), QImage::Format_RGB32);
    pixels.fill(background);
    QPainter painter(&pixels);
    painter.translate(-box.topLeft());
    forms::QtCanvas canvas(painter);
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        const forms::WindowlessControl& control = **it;
        if (control.Visible() && forms::Internals::pixelRect(control).intersects(box)) control.paint(canvas);
    }
    painter.end();
    put(c_, window_, gc_, pixels, box.x(), box.y());
}

}  // namespace tarv::x11
