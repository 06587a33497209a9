// The form tests' desktop on Qt's offscreen platform: Qt's own events sent
// to the forms' widgets, as the platform delivers them.
#pragma once

#include "tests/support/desktop.h"

#include <QObject>
#include <memory>

namespace tarv::test {

class QtDesktop final : public Desktop {
public:
    QtDesktop();
    void pressKey(const forms::Form& form, const Keystroke& key) override;
    void pressKey(forms::TextBox& box, const Keystroke& key) override;
    void pressKeyWhereTheFocusIs(const Keystroke& key) override;
    void click(const forms::Form& form, int x, int y) override;
    void moveMouse(const forms::Form& form, int x, int y) override;
    void clickCloseBox(forms::Form& form) override;
    void copyToClipboard(const std::string& text) override;
    void exposePartOf(const forms::Form& form) override;
    void repaintNow(const forms::WindowedControl& control) override;
    void whenTheLoopTurns(std::function<void()> task) override;
    void letPendingEventsRun() override;
    void dropPendingTasks() override;

private:
    // The tasks' context: they go with it.
    std::unique_ptr<QObject> tasks_;
};

}  // namespace tarv::test
