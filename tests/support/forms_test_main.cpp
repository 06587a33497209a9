// Form tests run on Qt's offscreen platform: real widgets, no display.
#include <gtest/gtest.h>

#include "platform/forms/qt/internals.h"
#include "tests/support/qt/qt_desktop.h"

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tarv::forms::useQtForms();
    tarv::test::QtDesktop desktop;
    tarv::test::installDesktop(&desktop);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
