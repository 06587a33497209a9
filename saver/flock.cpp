// The flock: three flyers crossing the upper half of the saver window in
// a rigid formation, beating their wings and drifting up and down.
#include "saver/form1.h"

#include "platform/system_calls.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace tarv {

namespace {

constexpr double flightStep = 100;  // twips per tick

int nextFrame(int frame) { return frame == 7 ? 0 : frame + 1; }

}  // namespace

void Form1::PrepareFlock() {
    seq = 0;
    seq1 = 3;
    seq2 = 5;
    X = CurrentX();
    Y = RoundToInt16Saturated(CurrentY());
    PlaceFlock();
}

// The followers' places, from the lead's and the lead's size.
void Form1::PlaceFlock() {
    const double W = Image2.Width();
    const double H = Image2.Height();
    y1 = Y + std::floor(H / 1.5);
    x1 = X + std::floor(W / 1.5);
    x2 = X - std::floor(static_cast<float>(W) / 2.0f);
    y2 = RoundToInt16Saturated(Y + H);
}

void Form1::Timer1_Timer() {
    Image2.setPicture(Image1(seq).picture());
    Image2.Move(static_cast<float>(X), Y, Image2.Width(), Image2.Height());
    Image2.setVisible(true);

    Image5.setPicture(Image1(seq1).picture());
    Image5.Move(x1, y1, Image2.Width(), Image2.Height());
    Image5.setVisible(true);

    Image7.setPicture(Image1(seq2).picture());
    Image7.Move(x2, y2, Image2.Width(), Image2.Height());
    Image7.setVisible(true);

    if (X > Width())
        X = -Image2.Width();
    else
        X = X + flightStep;

    // Two draws every tick, whether or not the move is taken.
    const float step = std::floor(10.0f * Rnd() + 1.0f) * 10.0f;
    down = static_cast<int>(std::floor(2.0f * Rnd() + 1.0f));
    if (down == 1) {
        const std::int16_t candidate = RoundToInt16Saturated(Y + step);
        const float limit = static_cast<float>(Screen.Height()) / 2.0f - static_cast<float>(Image2.Height());
        if (candidate < limit) Y = candidate;
    } else {
        const std::int16_t candidate = RoundToInt16Saturated(Y - step);
        if (candidate > 0) Y = candidate;
    }

    seq = nextFrame(seq);
    seq1 = nextFrame(seq1);
    seq2 = nextFrame(seq2);
    PlaceFlock();
}

}  // namespace tarv
