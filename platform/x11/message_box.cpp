#include "platform/x11/message_box.h"

#include "platform/x11/display.h"
#include "platform/x11/native_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <utility>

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

// A box that tells when it is about to close, before its window goes: the
// keyboard can then be handed to the window below while the box still
// holds it, so that no key pressed as it closes slips to another client.
// A button closes the box without done(), right after telling that it was
// clicked; Escape and the window manager's close go through done().
class ClosingMessageBox : public QMessageBox {
public:
    ClosingMessageBox(Icon icon, const QString& title, const QString& text, std::function<void()> closing)
        : QMessageBox(icon, title, text, QMessageBox::Ok), closing_(std::move(closing)) {
        connect(this, &QMessageBox::buttonClicked, this, [this] { tellClosing(); });
    }

    void done(int result) override {
        tellClosing();
        QMessageBox::done(result);
    }
    // Once, whichever way the box went.
    void tellClosing() {
        if (closing_) std::exchange(closing_, nullptr)();
    }

private:
    std::function<void()> closing_;
};

}  // namespace

std::int32_t showMessageBox(const std::string& prompt, std::int32_t style, const std::string& title,
                            bool framedByTheLock, const std::function<void(unsigned long window)>& keyboard) {
    QString text = QString::fromStdString(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The window that had the focus gets it back when the box closes: a
    // window manager would not always hand it back by itself (openbox
    // leaves no window focused), and the form goes on taking keys.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    ClosingMessageBox box(iconFor(style), QString::fromStdString(title), text, [&] { keyboard(0); });
    box.setWindowModality(Qt::ApplicationModal);
    // Unmanaged, before its native window is made (see dialog_frame.h).
    if (framedByTheLock) box.setWindowFlag(Qt::BypassWindowManagerHint);
    // Above everything, the full-screen saver included.
    prepareTopLevel(display(), box.winId(), {.skipTaskbar = true, .above = true});
    box.show();
    keyboard(box.winId());
    box.exec();
    box.tellClosing();
    if (previous && previous->isVisible()) previous->activateWindow();
    return 1;  // OK
}

}  // namespace tarv::x11
