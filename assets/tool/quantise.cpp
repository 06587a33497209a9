/*
 * Reduces pictures to one-byte palette indexes along two routes. indexExactly looks each pixel up
 * in a given palette and throws on a miss. indexAdaptively counts the colours, has medianCut split
 * those not kept into boxes, adds each box's mean to the palette and then maps each distinct
 * colour once. Both routes force alpha to opaque before comparing, so palette and kept entries
 * must be opaque to match. A palette must stay within 256 entries, because positions are stored in
 * a byte.
 */
#include "quantise.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace tarv::draw {

namespace {

QRgb opaque(QRgb c) { return c | 0xff000000u; }

int channel(QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); }

struct Weighted {
    QRgb colour;
    long count;
};

using Box = std::vector<Weighted>;

// The widest channel of a box and its extent.
std::pair<int, int> widest(const Box& box) {
    // Starting below zero lets a single-colour box, whose extent is 0, still report a channel; on
    // a tie the earlier one wins, red before green before blue.
    std::pair<int, int> best{0, -1};
    for (int k = 0; k < 3; ++k) {
        int lo = 255, hi = 0;
        for (const Weighted& w : box) {
            lo = std::min(lo, channel(w.colour, k));
            hi = std::max(hi, channel(w.colour, k));
        }
        if (hi - lo > best.second) best = {k, hi - lo};
    }
    return best;
}

QRgb mean(const Box& box) {
    std::array<double, 3> sum{};
    double total = 0;
    for (const Weighted& w : box) {
        for (int k = 0; k < 3; ++k) sum[std::size_t(k)] += double(channel(w.colour, k)) * double(w.count);
        total += double(w.count);
    }
    auto avg = [&](int k) { return int(sum[std::size_t(k)] / total + 0.5); };
    return qRgb(avg(0), avg(1), avg(2));
}

std::vector<Box> medianCut(Box all, std::size_t wanted) {
    std::vector<Box> boxes;
    if (!all.empty()) boxes.push_back(std::move(all));
    while (boxes.size() < wanted) {
        // Split the box whose colours spread furthest, at its weighted median.
        std::size_t pick = boxes.size();
        int spread = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int s = widest(boxes[i]).second;
            if (boxes[i].size() > 1 && s > spread) {
                pick = i;
                spread = s;
            }
        }
        // No box holds two differing colours any more, so a picture with few colours yields fewer
        // boxes than wanted.
        if (pick == boxes.size()) break;
        Box& box = boxes[pick];
        const int k = widest(box).first;
        // Colours equal in the chosen channel are ordered by their full value, which keeps the cut
        // repeatable.
        std::sort(box.begin(), box.end(), [k](const Weighted& a, const Weighted& b) {
            return channel(a.colour, k) != channel(b.colour, k) ? channel(a.colour, k) < channel(b.colour, k)
                                                                : a.colour < b.colour;
        });
        long total = 0;
        for (const Weighted& w : box) total += w.count;
        long run = 0;
        std::size_t cut = 1;
        for (; cut < box.size(); ++cut) {
            run += box[cut - 1].count;
            if (2 * run >= total) break;
        }
        // Both halves must keep a colour, or mean() would divide by zero. Counts 1, 1, 6 do not
        // reach half of 8 before the loop ends with cut at 3; clamped to 2, it gives the heavy
        // colour its own box.
        cut = std::clamp<std::size_t>(cut, 1, box.size() - 1);
        // Copied out and trimmed before push_back, which may move the boxes and leave the
        // reference dangling.
        Box upper(box.begin() + long(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Weighted towards green the way the eye is.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

IndexedImage indexExactly(const QImage& picture, const std::vector<QRgb>& palette) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out{argb.width(), argb.height(), palette, {}};
    out.pixels.reserve(std::size_t(argb.width()) * std::size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = opaque(argb.pixel(x, y));
            const auto it = std::find(palette.begin(), palette.end(), c);
            if (it == palette.end()) throw std::runtime_error("picture holds a colour outside its palette");
            out.pixels.push_back(std::uint8_t(it - palette.begin()));
        }
    }
    return out;
}

IndexedImage indexAdaptively(const QImage& picture, int maxColours, const std::vector<QRgb>& kept) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, long> histogram;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) ++histogram[opaque(argb.pixel(x, y))];
    }

    Box free;
    for (const auto& [colour, count] : histogram) {
        if (std::find(kept.begin(), kept.end(), colour) == kept.end()) free.push_back({colour, count});
    }
    std::vector<QRgb> palette = kept;
    // The subtraction is unsigned, so maxColours must be at least kept.size(). With 256 and two
    // kept colours, up to 254 boxes are made.
    for (const Box& box : medianCut(std::move(free), std::size_t(maxColours) - kept.size()))
        palette.push_back(mean(box));

    std::map<QRgb, std::uint8_t> lookup;
    for (const auto& [colour, count] : histogram) {
        const auto exact = std::find(kept.begin(), kept.end(), colour);
        if (exact != kept.end()) {
            lookup[colour] = std::uint8_t(exact - kept.begin());
            continue;
        }
        std::size_t best = 0;
        for (std::size_t i = 1; i < palette.size(); ++i) {
            // Kept entries compete too, so a nearly black shade may land on a kept black; on a tie
            // the lower index stays.
            if (distance(palette[i], colour) < distance(palette[best], colour)) best = i;
        }
        lookup[colour] = std::uint8_t(best);
    }

    IndexedImage out{argb.width(), argb.height(), palette, {}};
    for (int y = 0; y < argb.height(); ++y) {
        // The histogram was built from these same pixels, so each colour already has its entry.
        for (int x = 0; x < argb.width(); ++x) out.pixels.push_back(lookup[opaque(argb.pixel(x, y))]);
    }
    return out;
}

}  // namespace tarv::draw
