/*
 * Checks rectangle and twips arithmetic against tables worked out by hand. Each pair of rectangles
 * goes through overlap, intersection and union in both orders, so symmetry is tested along with
 * the values. The scale cases turn whole pixels into twips and twips back into fractional pixels,
 * with a separate factor for each axis.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

struct RectCase {
    const char* name;
    Rect a, b;
    bool overlaps;
    // Not normalised when the two lie apart: the larger left and the smaller right are kept as
    // they are, so 0..10 and 20..30 give left 20 and right 10.
    Rect common;  // a.Intersect(b), worked out by hand
    Rect bounds;  // a.Union(b)
};

// Screen pixels; right and bottom are exclusive, so rectangles that only
// touch share nothing.
const RectCase kRectCases[] = {
    {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, false, {20, 20, 10, 10}, {0, 0, 30, 30}},
    {"touching right edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {10, 0, 10, 10}, {0, 0, 20, 10}},
    {"touching bottom edge", {0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 10, 10, 10}, {0, 0, 10, 20}},
    {"one pixel corner", {0, 0, 10, 10}, {9, 9, 20, 20}, true, {9, 9, 10, 10}, {0, 0, 20, 20}},
    {"inside", {0, 0, 100, 100}, {10, 20, 30, 40}, true, {10, 20, 30, 40}, {0, 0, 100, 100}},
    {"crossing", {0, 10, 50, 20}, {20, 0, 30, 40}, true, {20, 10, 30, 20}, {0, 0, 50, 40}},
    {"negative page", {-1024, -50, -900, 50}, {-1000, 0, 0, 768}, true, {-1000, 0, -900, 50}, {-1024, -50, 0, 768}},
    {"off the right of the screen", {1030, 5, 1200, 300}, {0, 0, 1024, 768}, false, {1030, 5, 1024, 300}, {0, 0, 1200, 768}},
    // A window of no width standing on the screen still lies on it.
    {"empty one inside", {5, 5, 5, 50}, {0, 0, 10, 100}, true, {5, 5, 5, 50}, {0, 0, 10, 100}},
};

TEST(RectTest, OverlapAndIntersectionAgreeWithHandWorkedCases) {
    for (const RectCase& c : kRectCases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
        EXPECT_EQ(c.a.Intersect(c.b), c.common) << c.name;
        EXPECT_EQ(c.b.Intersect(c.a), c.common) << c.name << " (swapped)";
        EXPECT_EQ(c.a.Union(c.b), c.bounds) << c.name;
        EXPECT_EQ(c.b.Union(c.a), c.bounds) << c.name << " (swapped)";
        // Between rectangles with area, overlapping is having a common part with area.
        if (!c.a.IsEmpty() && !c.b.IsEmpty()) {
            // The empty case must be skipped: x 5 lies inside 0..10 and so overlaps, yet the
            // common part has no width.
            EXPECT_EQ(!c.a.Intersect(c.b).IsEmpty(), c.overlaps) << c.name;
        }
    }
}

TEST(RectTest, EmptyHasNoWidthOrNoHeight) {
    EXPECT_FALSE((Rect{0, 0, 1, 1}).IsEmpty());
    EXPECT_TRUE((Rect{0, 0, 0, 1}).IsEmpty());
    EXPECT_TRUE((Rect{0, 0, 1, 0}).IsEmpty());
    // A right edge before the left counts as empty too, which is how the intersection of
    // rectangles that lie apart reads as empty.
    EXPECT_TRUE((Rect{10, 10, 5, 20}).IsEmpty());
}

TEST(TwipsScaleTest, ConvertsBothWaysPerAxis) {
    // A scale holds twips per pixel: 1280 pixels at 12 make 15360 twips.
    const struct {
        TwipsScale scale;
        int32_t pixels;   // on both axes
        int32_t twipsX, twipsY;
        double twips;     // converted back to pixels below
        // Kept as fractions, not rounded: 90 twips are 6 pixels at 15 but 7.5 at 12.
        double pixelsX, pixelsY;
    } cases[] = {
        {{15, 15}, 1024, 15360, 15360, 15360, 1024, 1024},
        {{12, 12}, 1280, 15360, 15360, 450, 37.5, 37.5},
        {{13, 13}, 4, 52, 52, 9792, 753.2307692307693, 753.2307692307693},
        {{15, 12}, -48, -720, -576, 90, 6, 7.5},
        {{15, 15}, 0, 0, 0, -7.5, -0.5, -0.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.scale.TwipsX(c.pixels), c.twipsX) << c.scale.x;
        EXPECT_EQ(c.scale.TwipsY(c.pixels), c.twipsY) << c.scale.y;
        EXPECT_EQ(c.scale.Twips({c.pixels, c.pixels}), (Size{c.twipsX, c.twipsY}));
        EXPECT_DOUBLE_EQ(c.scale.PixelsX(c.twips), c.pixelsX) << c.twips;
        EXPECT_DOUBLE_EQ(c.scale.PixelsY(c.twips), c.pixelsY) << c.twips;
    }
}

}  // namespace
}  // namespace orv
