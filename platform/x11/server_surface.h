// A form's windowless controls composed on the X server: each picture is
// sent once, as a server-side pixmap. A change composes only the boxes it
// touched, back to front, in a small scratch pixmap and copies each box to
// the window: a few requests, one flush and no round trip, and nothing of
// the window is kept in the program. A box that meets a label or a shape
// is drawn in the program instead, as Qt draws it, and sent as an image:
// the soft edges of text blend with what lies under them in a way that
// only the program's own drawing reproduces.
#pragma once

#include "platform/forms/qt/control_surface.h"

#include <QRect>
#include <cstdint>
#include <unordered_map>

typedef struct xcb_connection_t xcb_connection_t;
class QPixmap;
class QWidget;

namespace tarv::x11 {

class ServerSurface final : public forms::ControlSurface {
public:
    // Null when the window's display cannot compose this way (no X11, a
    // visual other than 24-bit true colour).
    static std::unique_ptr<forms::ControlSurface> make(QWidget& window);
    ~ServerSurface() override;

    void draw(const std::vector<QRect>& rects, const QColor& background,
              const std::vector<forms::WindowlessControl*>& frontToBack) override;
    void forget(const forms::WindowlessControl&) override {}

private:
    ServerSurface(xcb_connection_t* c, std::uint32_t window);
    std::uint32_t pixmapOf(const QPixmap& picture);
    void composeOnServer(const QRect& box, const std::vector<forms::WindowlessControl*>& frontToBack);
    void composeHere(const QRect& box, const QColor& background,
                     const std::vector<forms::WindowlessControl*>& frontToBack);

    xcb_connection_t* c_;
    std::uint32_t window_;
    std::uint32_t gc_ = 0;
    std::uint32_t scratch_ = 0;
    std::unordered_map<std::int64_t, std::uint32_t> pixmaps_;  // by the picture's cache key
};

}  // namespace tarv::x11
