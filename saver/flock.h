// The flock: three flyers crossing the upper half of the saver window in
// a rigid formation, beating their wings and drifting up and down at
// random. A plain value: the saver window draws its flyers where the flock
// says and then steps it, once a tick.
#pragma once

#include <cstdint>

namespace tarv {

// The flyer size every computation of a tick uses, in twips: the lead's
// picture after its frame has been assigned.
struct FlyerSize {
    double width;
    double height;
};

// The generator's two numbers of one tick, in the order they are drawn.
struct FlockDraws {
    float step;       // how far the lead drifts
    float direction;  // downwards or upwards
};

struct Flock {
    // The flock before its first tick: the lead at (left, top), frames 0,
    // 3 and 5, the followers in formation.
    static Flock startingAt(double left, std::int16_t top, FlyerSize size);

    // What follows the drawing of one tick: the lead moves right, wrapping
    // to the left edge once it is past windowWidth, and drifts by the
    // draws while staying in the upper half of screenHeight; the frames
    // advance and the followers take their places from the lead.
    void step(FlockDraws draws, double windowWidth, double screenHeight, FlyerSize size);

    // In twips, except the frame indexes and `down`.
    int down = 0;                     // last direction drawn: 1 down, 2 up
    int seq = 0, seq1 = 3, seq2 = 5;  // frames of the lead and the two followers
    double X = 0;                     // lead
    double x1 = 0;                    // first follower, ahead and lower
    double x2 = 0;                    // second follower, behind and lowest
    std::int16_t Y = 0;
    double y1 = 0;
    std::int16_t y2 = 0;

private:
    void placeFollowers(FlyerSize size);
};

}  // namespace tarv
