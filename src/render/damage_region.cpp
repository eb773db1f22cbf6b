/*
 * Reduces a frame's damage to a short list of rectangles, edited in place. Empty rectangles are
 * dropped first, overlapping ones are then fused until the rest are disjoint, and only after that
 * are the cheapest pairs joined down to the limit. Adding up plain areas gives a true pixel count
 * only because of that disjointness.
 */
#include "render/damage_region.hpp"

#include <algorithm>
#include <limits>

namespace merovan {
namespace {

// Joining rectangles pairwise costs the square of their number; a frame with more damage than
// this is repainted through one rectangle round all of it.
constexpr std::size_t most_merged_one_by_one = 256;

// Replaces overlapping rectangles by their bounding rectangle until none overlap.
void join_overlapping(std::vector<PixelRect>& rects) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!overlaps(rects[i], rects[j])) continue;
                // The grown rectangle can reach one that was already compared, so the scan starts
                // again from the first pair. Each join removes one element, which bounds the
                // restarts.
                rects[i] = bounding(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
        }
    }
}

}  // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.empty() ? PixelRect{} : r;
}

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b.empty() ? PixelRect{} : b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlaps(const PixelRect& a, const PixelRect& b) { return !intersect(a, b).empty(); }

void merge_damage(std::vector<PixelRect>& rects, std::size_t limit) {
    // With a limit of 0 the loop below would run on with one rectangle left and index a second
    // that does not exist.
    limit = std::max<std::size_t>(limit, 1);
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    if (rects.size() > most_merged_one_by_one) {
        PixelRect all;
        for (const PixelRect& r : rects) all = bounding(all, r);
        rects.assign(1, all);
        return;
    }
    join_overlapping(rects);
    while (rects.size() > limit) {
        std::size_t best_i = 0;
        std::size_t best_j = 1;
        std::int64_t best_added = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Two 10 x 10 squares side by side with a gap of 10 have a 30 x 10 bounding
                // rectangle, so joining them adds 300 - 100 - 100 = 100 pixels.
                const std::int64_t added = bounding(rects[i], rects[j]).area() - rects[i].area() - rects[j].area();
                if (added < best_added) {
                    best_added = added;
                    best_i = i;
                    best_j = j;
                }
            }
        }
        rects[best_i] = bounding(rects[best_i], rects[best_j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
        join_overlapping(rects);  // the joined rectangle may now cover others
    }
}

std::int64_t damaged_pixels(const std::vector<PixelRect>& rects) {
    std::int64_t total = 0;
    for (const PixelRect& r : rects) total += r.area();
    return total;
}

}  // namespace merovan
