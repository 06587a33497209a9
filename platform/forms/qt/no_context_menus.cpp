#include "platform/forms/qt/no_context_menus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace tarv::forms {

namespace {

class ContextMenuFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ContextMenu; }
};

}  // namespace

void refuseContextMenus() {
    static ContextMenuFilter* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new ContextMenuFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace tarv::forms
