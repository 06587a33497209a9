#include "platform/x11/message_box.h"

#include "platform/x11/display.h"
#include "platform/x11/native_window.h"

#include <QMessageBox>

namespace tarv::x11 {

namespace {

QMessageBox::Icon iconFor(std::int32_t style) {
    switch (style & 0x70) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

std::int32_t showMessageBox(const std::string& prompt, std::int32_t style, const std::string& title,
                            const std::function<void(unsigned long window)>& keyboard) {
    QString text = QString::fromStdString(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconFor(style), QString::fromStdString(title), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Above everything, the full-screen saver included.
    prepareTopLevel(display(), box.winId(), {.skipTaskbar = true, .above = true});
    box.show();
    keyboard(box.winId());
    box.exec();
    keyboard(0);
    return 1;  // OK
}

}  // namespace tarv::x11
