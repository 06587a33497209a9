// The about dialog on Qt: the monitor cut out of the background in Qt's
// palette, its icon and the picture holders that Qt gives no window.
#include "platform/forms/qt/internals.h"
#include "tests/preview/configuration_fixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace tarv {
namespace {

using test::ConfigurationTest;

// The combined picture is the monitor where the mask is black and the
// dialog's own background where it is white.
TEST_F(ConfigurationTest, TheMonitorIsCutOutOfTheDialogsBackground) {
    QPalette palette = QGuiApplication::palette();
    const QPalette original = palette;
    palette.setColor(QPalette::Button, QColor(40, 120, 200));
    QGuiApplication::setPalette(palette);
    Configuration& c = start();
    QGuiApplication::setPalette(original);

    ASSERT_FALSE(c.Image1.picture().isNull());
    const QImage combined = forms::Internals::pixmap(c.Image1.picture())->toImage();
    const QImage monitor = forms::Internals::pixmap(c.Picture2(0).picture())->toImage();
    const QImage mask = forms::Internals::pixmap(c.Picture2(1).picture())->toImage();
    ASSERT_EQ(combined.size(), QSize(189, 174));
    int outside = 0;
    for (int y = 0; y < 174; ++y) {
        for (int x = 0; x < 189; ++x) {
            const bool monitorHere = (mask.pixel(x, y) & 0xFFFFFF) == 0;
            const QRgb wanted = monitorHere ? monitor.pixel(x, y) : qRgb(40, 120, 200);
            ASSERT_EQ(combined.pixel(x, y) & 0xFFFFFF, wanted & 0xFFFFFF) << x << "," << y;
            outside += !monitorHere;
        }
    }
    EXPECT_GT(outside, 0);
}

TEST_F(ConfigurationTest, HasItsIconAndItsPictureHoldersHaveNoWindows) {
    Configuration& c = start();
    EXPECT_FALSE(forms::Internals::widget(c)->windowIcon().isNull());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(forms::Internals::widget(c.Picture2(i))->internalWinId(), 0u) << "Picture2(" << i << ")";
    }
}

}  // namespace
}  // namespace tarv
