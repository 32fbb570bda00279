// The one placement rule of gathering, the guardian and the restore: a
// window out of sight comes to its place within the page of its centre, on
// the screen, pulled into the work area; its caption can always be grabbed.
#include "model/in_sight.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// 1024 x 768 pages, a taskbar of 40 pixels at the bottom.
const SightArea kArea{{1024, 768}, {0, 0, 1024, 728}};

struct PlaceCase {
    const char* what;
    Rect rect;      // screen pixels
    Point viewPos;  // virtual pixels of the screen's top-left corner
    Maximized maximized;
    Point expected;
};

const PlaceCase kPlaceCases[] = {
    // Centre (1350, 800) lies on page (1, 1): (1200 - 1024, 700 - 768) would
    // put the caption 68 pixels above the screen.
    {"across a page edge", {1200, 700, 1500, 900}, {0, 0}, Maximized::No, {176, 0}},
    // The view one 32-pixel step below the grid: the window is at virtual
    // (1124, 778), 10 pixels below the top of page (1, 1).
    {"view off the grid", {100, -22, 340, 138}, {1024, 800}, Maximized::No, {100, 10}},
    {"top of the page above", {300, -760, 540, -600}, {1024, 768}, Maximized::No, {300, 8}},
    // Maximised on a page, seen after a 32-pixel step: back to where a
    // maximised window lies, its border over the work area's edges.
    {"maximised", {1020, -36, 2052, 740}, {1024, 800}, Maximized::Yes, {-4, -4}},
    {"maximised far away", {-3000, 2000, -1968, 2776}, {0, 0}, Maximized::Yes, {-4, -4}},
    // Bottom-right page of a 3 x 3 screen: virtual (2900, 2100) is (852, 564)
    // on page (2, 2); its right edge would hang 68 pixels past the screen.
    {"bottom-right page", {2900, 2100, 3140, 2260}, {0, 0}, Maximized::No, {1024 - 240, 564}},
    // (100, 700) on page (0, 1) would put its bottom under the taskbar.
    {"bottom of a page", {100, 1468, 340, 1528}, {0, 0}, Maximized::No, {100, 728 - 60}},
    {"larger than the work area", {2100, 100, 3200, 900}, {0, 0}, Maximized::No, {0, 0}},
    {"left of the virtual screen", {-1500, -300, -1000, 100}, {1024, 768}, Maximized::No, {524, 328}},
};

TEST(PlaceInSight, EachWindowComesToItsPageWithItsCaptionInTheWorkArea) {
    for (const PlaceCase& c : kPlaceCases) {
        const Point to = PlaceInSight(c.rect, c.viewPos, kArea, c.maximized);
        EXPECT_EQ(to, c.expected) << c.what;
        const Rect placed = c.rect.Offset(to.x - c.rect.left, to.y - c.rect.top);
        EXPECT_TRUE(IsInSight(placed, kArea, c.maximized)) << c.what;
        if (c.maximized == Maximized::No) {
            EXPECT_GE(placed.top, kArea.workArea.top) << c.what;
            EXPECT_GE(placed.left, kArea.workArea.left) << c.what;
        }
    }
}

struct SightCase {
    const char* what;
    Rect rect;
    Maximized maximized;
    bool inSight;
};

TEST(IsInSight, TheCaptionMustLieInTheWorkArea) {
    const SightCase cases[] = {
        {"plain", {100, 100, 340, 260}, Maximized::No, true},
        {"caption above the screen", {100, -1, 340, 159}, Maximized::No, false},
        {"caption 8 pixels above the taskbar", {100, 720, 340, 880}, Maximized::No, true},
        {"caption under the taskbar", {100, 721, 340, 881}, Maximized::No, false},
        {"8 pixels in from the left", {-232, 100, 8, 260}, Maximized::No, true},
        {"7 pixels in from the left", {-233, 100, 7, 260}, Maximized::No, false},
        {"8 pixels in from the right", {1016, 100, 1256, 260}, Maximized::No, true},
        {"7 pixels in from the right", {1017, 100, 1257, 260}, Maximized::No, false},
        {"maximised in place", {-4, -4, 1028, 732}, Maximized::Yes, true},
        {"maximised a step below", {-4, -36, 1028, 700}, Maximized::Yes, false},
        {"maximised on another page", {1020, -4, 2052, 732}, Maximized::Yes, false},
    };
    for (const SightCase& c : cases) EXPECT_EQ(IsInSight(c.rect, kArea, c.maximized), c.inSight) << c.what;
}

}  // namespace
}  // namespace orv
