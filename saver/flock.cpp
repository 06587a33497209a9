#include "saver/flock.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace tarv {

namespace {

constexpr double flightStep = 100;  // twips per tick

int nextFrame(int frame) { return frame == 7 ? 0 : frame + 1; }

}  // namespace

Flock Flock::startingAt(double left, std::int16_t top, FlyerSize size) {
    Flock flock;
    flock.X = left;
    flock.Y = top;
    flock.placeFollowers(size);
    return flock;
}

void Flock::step(FlockDraws draws, double windowWidth, double screenHeight, FlyerSize size) {
    if (X > windowWidth)
        X = -size.width;
    else
        X = X + flightStep;

    const float step = std::floor(10.0f * draws.step + 1.0f) * 10.0f;
    down = static_cast<int>(std::floor(2.0f * draws.direction + 1.0f));
    // A candidate that fails its test is dropped, never clamped.
    if (down == 1) {
        const std::int16_t candidate = RoundToInt16Saturated(Y + step);
        const float limit = static_cast<float>(screenHeight) / 2.0f - static_cast<float>(size.height);
        if (candidate < limit) Y = candidate;
    } else {
        const std::int16_t candidate = RoundToInt16Saturated(Y - step);
        if (candidate > 0) Y = candidate;
    }

    seq = nextFrame(seq);
    seq1 = nextFrame(seq1);
    seq2 = nextFrame(seq2);
    placeFollowers(size);
}

// The formation is rigid: the followers' places follow from the lead's.
void Flock::placeFollowers(FlyerSize size) {
    const double W = size.width;
    const double H = size.height;
    y1 = Y + std::floor(H / 1.5);
    x1 = X + std::floor(W / 1.5);
    x2 = X - std::floor(static_cast<float>(W) / 2.0f);
    y2 = RoundToInt16Saturated(Y + H);
}

}  // namespace tarv
