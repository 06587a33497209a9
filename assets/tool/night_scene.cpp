/*
 * Paints the sunset scene and the strip of water beside it, then reduces each to a palette. Both
 * call the same wave painter with their own screen origin; it lays out the waves in screen
 * coordinates from fixed seeds, so each call produces the same dashes and the picture shows its
 * own cutout. In the scene, sun, waves, island and palms are painted from back to front, and later
 * parts cover earlier ones.
 */
#include "night_scene.h"

#include "fixed_random.h"
#include "palettes.h"
#include "palm_tree.h"
#include "quantise.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tarv::draw {

namespace {

constexpr QPoint sceneOnScreen(0, 380);
constexpr QSize sceneSize(358, 199);
// Starts six columns before the scene's right end at 358, so the two pictures overlap there.
constexpr QPoint stripOnScreen(352, 548);
constexpr QSize stripSize(452, 34);

// Screen coordinates.
constexpr double horizon = 540;
constexpr double sunX = 252;
constexpr double sunRadius = 54;

struct WaveRow {
    double y;
    double thickness;
    double reach;  // waves of the row stop here: the far water lies only under the scene
};

// Rows crowd together towards the horizon. The far rows end inside the
// scene; the strip's water starts below them, its top rows black.
constexpr WaveRow waveRows[] = {
    {541.5, 0.8, 330}, {543.5, 0.9, 340}, {546.0, 1.0, 350}, {551.0, 1.2, 900}, {554.5, 1.3, 900},
    {558.5, 1.5, 900}, {563.0, 1.7, 900}, {568.0, 1.9, 900}, {573.5, 2.1, 900}, {579.5, 2.3, 900},
};

// Callers rely on the clamp: t below 0 gives a, t above 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Dashes of blue-violet light; under the sun they catch its orange.
void paintWaves(QPainter& painter, QPoint origin) {
    painter.save();
    // The screen position origin lands on the picture's pixel (0, 0).
    painter.translate(-origin);
    int rowIndex = 0;
    for (const WaveRow& row : waveRows) {
        // Each row has its own generator, so changing one row leaves the dashes of the others as
        // they were.
        FixedRandom random(0x5eed0000u + unsigned(rowIndex++));
        const double depth = (row.y - horizon) / 40.0;  // 0 at the horizon, 1 at the bottom
        double x = random.uniform(-40, 0);
        while (x < row.reach) {
            const double len = random.uniform(8, 30) * (0.7 + depth);
            const double gap = random.uniform(5, 20) * (0.8 + 0.6 * depth);
            const double glow = random.uniform(0.55, 1.0);
            const double mid = x + len / 2;
            // Dashes dim over the last 60 pixels before a short row's reach: with reach 330, a
            // middle at 300 gives 0.5. Rows with reach 900 stay at full strength.
            const double fade = row.reach < 800 ? std::clamp((row.reach - mid) / 60.0, 0.0, 1.0) : 1.0;
            const QColor violet =
                mix(QColor(40, 30, 120), QColor(120, 100, 255), glow * (0.55 + 0.45 * depth));
            const double sunWidth = sunRadius * (0.95 - 0.35 * depth);
            // Falls from 1 under the sun's middle to 0 at sunWidth and below 0 beyond. Times 2.6
            // it saturates early: at half the width 0.5 becomes 1.3, clamped to full orange.
            const double inSun = 1.0 - std::abs(mid - sunX) / sunWidth;
            const QColor colour = mix(violet, QColor(255, 146, 40), inSun * 2.6);
            const QColor shown = mix(QColor(0, 0, 0), colour, fade);
            if (fade > 0.15) {
                const double wobble = random.uniform(-0.7, 0.7);
                QPainterPath dash;
                dash.moveTo(x, row.y);
                dash.cubicTo(x + len / 3, row.y - 0.6 + wobble, x + 2 * len / 3, row.y + 0.6 - wobble,
                             x + len, row.y);
                painter.setPen(QPen(shown, row.thickness, Qt::SolidLine, Qt::RoundCap));
                painter.drawPath(dash);
            }
            x += len + gap;
        }
    }
    painter.restore();
}

void paintSun(QPainter& painter) {
    const QPointF centre(sunX - sceneOnScreen.x(), horizon - sceneOnScreen.y());
    painter.save();
    QRadialGradient halo(centre, sunRadius + 12);
    // The glow holds its colour up to the sun's edge at 54 / 66 = 0.82 of the radius, then fades
    // to black over the last 12 pixels.
    halo.setColorAt(sunRadius / (sunRadius + 12), QColor(110, 24, 8));
    halo.setColorAt(1.0, QColor(0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    // Cuts the sun off at the horizon, y = 160 in the scene.
    painter.setClipRect(QRectF(0, 0, sceneSize.width(), centre.y()));
    painter.drawEllipse(centre, sunRadius + 12, sunRadius + 12);

    QLinearGradient fire(centre - QPointF(0, sunRadius), centre);
    fire.setColorAt(0.0, QColor(255, 214, 70));
    fire.setColorAt(0.55, QColor(255, 140, 30));
    fire.setColorAt(1.0, QColor(232, 70, 24));
    painter.setBrush(fire);
    painter.drawEllipse(centre, sunRadius, sunRadius);

    // Bands of night across its lower half, wider towards the horizon.
    QPainterPath disc;
    disc.addEllipse(centre, sunRadius, sunRadius);
    // Intersecting keeps the horizon cut and adds the disc, so the bands stay inside the sun.
    painter.setClipPath(disc, Qt::IntersectClip);
    painter.setBrush(QColor(0, 0, 0));
    // Height of the band's lower edge above the horizon, then its thickness: {24, 1.0} covers y
    // 135 to 136.
    const double bands[][2] = {{24, 1.0}, {15, 1.6}, {8, 2.2}, {2.5, 2.6}};
    for (const auto& band : bands)
        painter.drawRect(
            QRectF(centre.x() - sunRadius, centre.y() - band[0] - band[1], 2 * sunRadius, band[1]));
    // Also drops the clip, without which the waves painted next, all below the horizon, would
    // vanish.
    painter.restore();
}

void paintIsland(QPainter& painter) {
    QPainterPath land;
    land.moveTo(0, 172);
    land.cubicTo(40, 166, 96, 172, 150, 199);
    land.lineTo(0, 199);
    land.closeSubpath();
    painter.setPen(QPen(QColor(70, 36, 22), 1.2));
    painter.setBrush(QColor(26, 14, 10));
    painter.drawPath(land);
}

QImage drawNightScene() {
    QImage scene(sceneSize, QImage::Format_ARGB32);
    scene.fill(Qt::black);
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSun(painter);
    paintWaves(painter, sceneOnScreen);
    paintIsland(painter);
    paintPalmTree(painter, {{92, 197}, {112, 152}, {176, 112}, 10, 48, 7});
    paintPalmTree(painter, {{40, 197}, {60, 120}, {126, 64}, 13, 64, 11});
    return scene;
}

QImage drawWaterStrip() {
    QImage strip(stripSize, QImage::Format_ARGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    paintWaves(painter, stripOnScreen);
    return strip;
}

}  // namespace

IndexedImage nightSceneBitmap() { return indexAdaptively(drawNightScene(), 256, {vga::black}); }
IndexedImage waterStripBitmap() { return indexAdaptively(drawWaterStrip(), 256, {vga::black}); }

}  // namespace tarv::draw
