// A picture box: a windowed control that shows a picture unscaled at the
// top-left corner of its inner area, in its background colour elsewhere,
// and that can be drawn into through its device context.
//
// The box keeps one image of its inner area, which is what it shows: the
// background colour with the picture over it, and whatever drawing calls
// put there since. With persistent drawing (AutoRedraw) on, that image is
// the box's persistent image: drawing stays when the box is moved or
// resized (a larger box shows the background colour, and the picture, in
// the new part), and Image() returns it as a picture. With it off, the
// image is laid out afresh from the background and the picture whenever
// the box changes size. Assigning a picture or a background colour always
// lays the image out afresh, as a clear does.
//
// The single border is a flat line of one pixel in the window-frame
// colour (system colour 6) around the inner area.
//
// A box that is not visible needs no native window: it only holds its
// picture and its image. The native window is made when hWnd() is asked.
#pragma once

#include "platform/forms/colour.h"
#include "platform/forms/form.h"
#include "platform/forms/picture.h"
#include "platform/forms/windowed_control.h"

#include <memory>

namespace tarv::forms {

// Units of ScaleWidth and ScaleHeight.
enum class ScaleMode { Twips = 1, Pixels = 3 };

class NativePictureBox;

class PictureBox : public WindowedControl {
public:
    PictureBox(Form& form, TwipsRect place, int tabIndex);
    ~PictureBox() override;

    void setBackColor(OleColor colour);
    OleColor BackColor() const { return backColor_; }
    void setForeColor(OleColor colour) { foreColor_ = colour; }
    OleColor ForeColor() const { return foreColor_; }
    // None or FixedSingle (the default); the other styles draw the single
    // line too.
    void setBorderStyle(BorderStyle style);
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    // The inner area (inside the border) in the scale mode's units.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // The box takes the size of its picture, border included.
    void setAutoSize(bool on);
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    // Takes part in the Tab order and takes the focus when clicked
    // (TabStop); on by default.
    void setTabStop(bool on);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);

    // The device context of the box's image: drawing through it changes
    // the image, and with persistent drawing on, the persistent image.
    HDC hDC();
    // The persistent image as it is now, as a picture of its own.
    Picture Image() const;

    int borderPixels() const { return border_ == BorderStyle::None ? 0 : 1; }

protected:
    void placeChanged() override;

private:
    void sizeToPicture();
    void layOut(bool keepDrawing);

    // The box's image, its device context and its window (back_end.h).
    friend struct BackEndAccess;
    struct Pixels;
    std::unique_ptr<Pixels> pixels_;
    std::unique_ptr<NativePictureBox> native_;
    OleColor backColor_ = 0x8000000F;  // 3-D face
    OleColor foreColor_ = 0x80000012;  // button text
    BorderStyle border_ = BorderStyle::FixedSingle;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    bool autoSize_ = false;
    bool autoRedraw_ = false;
    Picture picture_;
    HDC handle_ = 0;
};

}  // namespace tarv::forms
