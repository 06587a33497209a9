// The forms work in the screen's own pixels, whatever scale the desktop
// asks of Qt.
//
// The saver's layout is fixed in twips at 15 twips per pixel and its
// pictures are shown unscaled, pixel for pixel: a scale of 2 or 1.5 would
// make Qt's window a fraction of the screen in its own units while the
// scene keeps its twips, leaving part of the screen unpainted and the
// scene off its place. So every mode runs as at a scale of 1 at 96 dots
// per inch: the whole screen is covered and drawn, the pictures keep
// their pixels, and the dialogs' texts keep the size their controls were
// laid out for.
#pragma once

namespace tarv::forms {

// Turns off Qt's scaling of every kind (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, the X resource Xft.dpi and the screens'
// physical size) for this process. Call it before the QApplication
// exists; Qt reads all of it once, when the application starts.
void useDevicePixels();

}  // namespace tarv::forms
