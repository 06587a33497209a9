// Paints the controls of ours that lie in other clients' windows while
// their own form stays hidden, where Qt paints nothing: the control's look,
// rendered by Qt into an image, becomes its window's background, which the
// server shows (and restores after every exposure) by itself.
#pragma once

class QWidget;

namespace tarv::x11 {

// The control's window now lies in another client's window: paint it, and
// again whenever its look changes.
void paintLentControl(QWidget& control);
// The control is back in a form of ours.
void forgetLentControl(QWidget& control);

// The control's look has changed: painted again when it is lent.
void repaintIfLent(QWidget& control);

}  // namespace tarv::x11
