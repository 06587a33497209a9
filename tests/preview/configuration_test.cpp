// The about dialog's layout, worked out against the fake system, and how
// it closes.
#include "preview/configuration.h"
#include "app/startup.h"
#include "platform/command_line.h"
#include "platform/forms/qt/internals.h"
#include "platform/forms/qt/qt_colour.h"
#include "platform/system_calls.h"
#include "shared/shared_state.h"
#include "tests/support/fake_system.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <memory>

namespace tarv {
namespace {

class ConfigurationTest : public test::FormTest {
protected:
    // Starts the program with /C, as the host's settings panel does.
    Configuration& start() {
        setCommandLine("/C");
        ModeForms forms;
        forms.showConfiguration = [this] {
            dialog = std::make_unique<Configuration>();
            dialog->Show();
        };
        Main(forms);
        if (!dialog) throw std::logic_error("/C opened no dialog");
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return *dialog;
    }

    std::unique_ptr<Configuration> dialog;
};

// 800 × 600 pixels at 15 twips per pixel, side frames of 4 pixels.
TEST_F(ConfigurationTest, LaysItselfOutAsInTheWorkedExample) {
    fake.frameExtents = {4, 4, 23, 4};
    Configuration& c = start();

    EXPECT_EQ(c.Width(), 3765);
    EXPECT_EQ(c.Height(), 5220);
    EXPECT_EQ(c.Picture2(2).Left(), 4000);
    EXPECT_EQ(c.Picture2(2).Top(), 45);
    EXPECT_EQ(c.Picture2(2).Width(), 2835);
    EXPECT_EQ(c.Picture2(2).Height(), 2610);

    const HDC working = c.Picture2(2).hDC();
    ASSERT_EQ(fake.blockTransfers.size(), 2u);
    EXPECT_EQ(fake.blockTransfers[0], (test::FakeSystem::BlockTransfer{
                                          working, 0, 0, 189, 174, c.Picture2(1).hDC(), 0, 0, SRCAND}));
    EXPECT_EQ(fake.blockTransfers[1], (test::FakeSystem::BlockTransfer{
                                          working, 0, 0, 189, 174, c.Picture2(0).hDC(), 0, 0, SRCINVERT}));

    EXPECT_EQ(c.Image1.Width(), 2835);
    EXPECT_EQ(c.Image1.Height(), 2610);
    EXPECT_EQ(c.Image1.Left(), 465);
    EXPECT_EQ(c.Image1.Top(), 105);
    EXPECT_EQ(c.Picture1.Left(), 735);
    EXPECT_EQ(c.Picture1.Top(), 375);
    EXPECT_EQ(c.Picture1.Width(), 2295);
    EXPECT_EQ(c.Picture1.Height(), 1710);
    EXPECT_EQ(c.Top(), 1890);
    EXPECT_EQ(c.Left(), 4117.5);
}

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

TEST_F(ConfigurationTest, IsInTheTaskBarWithItsIconAndItsPictureHoldersHaveNoWindows) {
    Configuration& c = start();
    ASSERT_EQ(fake.topLevels.size(), 1u);
    EXPECT_FALSE(fake.topLevels[0].second.skipTaskbar);
    EXPECT_FALSE(forms::Internals::widget(c)->windowIcon().isNull());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(c.Picture2(i).Visible());
        EXPECT_EQ(forms::Internals::widget(c.Picture2(i))->internalWinId(), 0u) << "Picture2(" << i << ")";
    }
}

TEST_F(ConfigurationTest, OkHasTheFocusAndEndsTheDialog) {
    Configuration& c = start();
    EXPECT_TRUE(c.CmdOK.hasFocus());
    c.CmdOK.click();
    EXPECT_FALSE(c.IsLoaded());
}

TEST_F(ConfigurationTest, ClosingItThroughTheWindowEndsTheDialog) {
    Configuration& c = start();
    forms::Internals::closeRequestedByUser(c);
    EXPECT_FALSE(c.IsLoaded());
}

}  // namespace
}  // namespace tarv
