/*
 * Makes three icons, one from a letter grid and two from painted shapes, and turns each into
 * palette indices plus transparency flags. The shapes are built as masks, combined with | and &,
 * and painted on a clear canvas in order, so later ones cover earlier ones. What stays unpainted
 * becomes the transparent part. The way back to a picture looks each index up in the palette and
 * leaves flagged pixels clear.
 */
#include "icons.h"

#include "palettes.h"
#include "pixel_mask.h"
#include "quantise.h"

#include <QPainter>

#include <cmath>
#include <map>

namespace tarv::draw {

namespace {

constexpr int iconSide = 32;

// Drawn pixel by pixel: at this size every pixel is a decision.
// . cyan sky, B blue, b navy, W white, w silver, g grey, K black,
// G green, d dark green, o olive, m maroon.
constexpr const char* perchedFlyer[iconSide] = {
    "..........................mm....", "........................mdGdm...",
    "......................ddGGGGd...", "..........b.b........dGGGdGGd...",
    ".........bBbBb......dGGGdGGGd...", "..........bBBBb....dGGGdGGGd....",
    "...........bBBBBb..dGGdGGGGd....", "..........bBBBBBBb.dGdGGGGd.....",
    ".........bBBBBWWWBb.dGGGdd......", ".........bBBBWKWWWgg.ddd........",
    ".........bBBBWKKWWKKK...........", "........bBBBBWWWWWggg...........",
    "........bBBBbKKWWWb.............", ".......bBBBbWWKKWWWb............",
    ".......bBBbBBWWWWWWb............", "......bBBbWbBbWWWWWWb...........",
    "......bBbBBWbBWWWWWWb...........", "......bBbWbBWbWWWWWWb...........",
    "......bbBBWbBWbWWWWWb...........", ".....bBbBWbBWbWWWWWb............",
    ".....bBbbBBWbWWWWWWb............", "....bBb.bbBBbWWWWWb.............",
    "....bBb..bbbbbwwwbb.............", "...bBb.......gK.gK.........oooom",
    "...bBb.....ooKoooKooooooooooommm", "..bBb...oooooooooooooooommmmmm..",
    "..bBb.oooooommmmmmmmmmmmmm......", ".bBb.oommmmmmmm.................",
    ".bb.oomm........................", ".b..mm..........................",
    "................................", "................................",
};

// Needs 32 rows of 32 letters; a letter missing from the table makes at() throw std::out_of_range
// instead of painting a wrong colour.
QImage fromPixelArt(const char* const* rows) {
    using namespace vga;
    const std::map<char, QRgb> colours = {
        {'.', cyan},  {'B', blue},  {'b', navy},      {'W', white}, {'w', silver}, {'g', grey},
        {'K', black}, {'G', green}, {'d', darkGreen}, {'o', olive}, {'m', maroon}, {'Y', yellow},
    };
    QImage art(iconSide, iconSide, QImage::Format_ARGB32);
    for (int y = 0; y < iconSide; ++y) {
        for (int x = 0; x < iconSide; ++x) art.setPixel(x, y, colours.at(rows[y][x]));
    }
    return art;
}

// No flags are needed because the pixel art paints all 1024 pixels, its sky included.
IconPicture opaqueIcon(const QImage& art) { return {indexExactly(art, vgaPalette()), {}}; }

// Everything not painted stays see-through.
IconPicture iconWithMask(const QImage& art) {
    // Clear pixels turn black in a copy because the palette holds opaque colours alone; black is
    // its index 0, the one a transparent icon pixel must have.
    QImage opaque = art;
    std::vector<bool> transparent;
    for (int y = 0; y < iconSide; ++y) {
        for (int x = 0; x < iconSide; ++x) {
            const bool clear = qAlpha(art.pixel(x, y)) == 0;
            transparent.push_back(clear);
            if (clear) opaque.setPixel(x, y, vga::black);
        }
    }
    return {indexExactly(opaque, vgaPalette()), transparent};
}

PixelMask shapeMask(const std::function<void(QPainter&)>& draw) {
    return PixelMask::fromDrawing(iconSide, iconSide, true, draw);
}

PixelMask thickLine(QPointF a, QPointF b, double width) {
    return shapeMask([&](QPainter& p) {
        p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    });
}

PixelMask ring(QPointF centre, double outer, double inner) {
    return shapeMask([&](QPainter& p) {
        // Both circles go into one path, whose default odd-even fill leaves the inner one open.
        QPainterPath path;
        path.addEllipse(centre, outer, outer);
        path.addEllipse(centre, inner, inner);
        p.fillPath(path, Qt::white);
    });
}

// One key hanging from the ring: a round bow with a hole, a shaft and
// two teeth on its lower side.
PixelMask key(QPointF bow, double angleDegrees, double length) {
    const double a = angleDegrees * 3.14159265358979 / 180;
    const QPointF dir(std::cos(a), std::sin(a));
    // A quarter turn from the shaft; with y pointing down, a key at 0 degrees gets its teeth
    // below.
    const QPointF side(-dir.y(), dir.x());
    // Starts on the bow's rim, 4.0 from its centre: the round cap of radius 1.8 reaches back to
    // 2.2 and so leaves the hole of radius 1.7 open.
    const QPointF shaftStart = bow + dir * 4.0;
    const QPointF tip = bow + dir * length;
    PixelMask k = ring(bow, 4.9, 1.7) | thickLine(shaftStart, tip, 3.6);
    // The teeth sit at fractions of the length: for a length of 12.5 they are 9 and 11.25 from the
    // bow's centre.
    for (double at : {0.72, 0.9})
        k = k | thickLine(bow + dir * (length * at), bow + dir * (length * at) + side * 4.0, 2.8);
    return k;
}

}  // namespace

IconPicture perchedFlyerIcon() { return opaqueIcon(fromPixelArt(perchedFlyer)); }

IconPicture keysIcon() {
    using namespace vga;
    QImage art(iconSide, iconSide, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    const QPointF centre(9.5, 9.5);
    paintOutlined(art, ring(centre, 7.8, 5.0), yellow, olive);
    // The bow centres lie about 8.5 to 9 from the ring's centre, so each bow crosses the ring's
    // band between 5.0 and 7.8 and looks threaded on it.
    const PixelMask keys[] = {key({18.0, 9.5}, 10, 12.5), key({15.5, 16.0}, 45, 14.0),
                              key({9.0, 18.5}, 86, 12.0)};
    for (const PixelMask& k : keys) paintOutlined(art, k, yellow, olive);
    // A glint on the upper left of the ring.
    paintMask(art, ring(centre, 6.9, 6.0) & thickLine({2, 9}, {9, 2}, 3.0), white);
    return iconWithMask(art);
}

IconPicture dotsIcon() {
    using namespace vga;
    struct Dot {
        QPointF at;
        double radius;
        QRgb fill;
        QRgb rim;
    };
    const Dot dots[] = {
        {{7, 7}, 5.0, red, maroon},     {{21, 5}, 4.0, blue, navy},       {{26, 15}, 4.6, green, darkGreen},
        {{13, 17}, 4.2, yellow, olive}, {{6, 25}, 4.0, grey, black},      {{20, 25}, 5.0, magenta, purple},
        {{29, 27}, 2.4, blue, navy},    {{15, 7}, 2.0, green, darkGreen}, {{3, 15}, 2.0, magenta, purple},
    };
    QImage art(iconSide, iconSide, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    for (const Dot& d : dots) {
        const PixelMask disc = shapeMask([&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(d.at, d.radius, d.radius);
        });
        paintOutlined(art, disc, d.fill, d.rim);
        // The glint sits up and left of the centre: radius 5 at (7, 7) gives pixel (5, 5). Dots of
        // radius 3 or less get none.
        if (d.radius > 3) art.setPixel(int(d.at.x() - d.radius / 2.5), int(d.at.y() - d.radius / 2.5), white);
    }
    return iconWithMask(art);
}

QImage iconImage(const IconPicture& icon) {
    QImage out(iconSide, iconSide, QImage::Format_ARGB32);
    for (int y = 0; y < iconSide; ++y) {
        for (int x = 0; x < iconSide; ++x) {
            const std::size_t i = std::size_t(y * iconSide + x);
            // An empty list must be tested before it is indexed. Clear pixels get 0, alpha
            // included, rather than the opaque black of palette entry 0.
            const bool clear = !icon.transparent.empty() && icon.transparent[i];
            out.setPixel(x, y, clear ? 0u : icon.image.palette[icon.image.pixels[i]]);
        }
    }
    return out;
}

}  // namespace tarv::draw
