#include "tests/support/qt_events.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/internals.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

namespace tarv::test {

void exposePartOf(const forms::Form& form) {
    QExposeEvent exposure(QRegion(0, 0, 50, 40));
    QCoreApplication::sendEvent(forms::Internals::widget(form)->windowHandle(), &exposure);
}

}  // namespace tarv::test
