"""Pages from the map of the real orvane.exe: sending a window to another page
through the window menu, and the mouse wheel over the map.

Screen 1024 x 768, 3 x 3 pages, the view on the centre page, virtual
(1024, 768); the map picture draws 16 virtual pixels per map pixel.
"""

import time
import unittest

import test_map
from harness import ProgramTestCase, wait_until

PAGE = test_map.PAGE
VIEW = test_map.VIEW
HELPERS = test_map.HELPERS


class PagesTest(ProgramTestCase):
    # The map test's start-up and its look at the map window's controls.
    start = test_map.MapTest.start
    animating = test_map.MapTest.animating
    children = test_map.MapTest.children
    picture = test_map.MapTest.picture
    taskbar_buttons = test_map.MapTest.taskbar_buttons

    def places(self):
        return [self.wine.rect(h)[:2] for h in self.targets.hwnds]

    def wait_places(self, want, what):
        wait_until(lambda: self.places() == want, 5,
                   message=lambda: f"{what}: windows at {self.places()}, expected {want}")

    def mark_centre(self, screen_rect):
        left, top = self.picture()["rect"][:2]
        l, t, r, b = screen_rect
        return left + (VIEW[0] + (l + r) // 2) // 16, top + (VIEW[1] + (t + b) // 2) // 16

    def test_send_a_window_to_another_page_from_its_menu(self):
        self.start()
        before = self.places()
        x, y = self.mark_centre(HELPERS[0])
        self.wine.click(x, y, button=3)
        wait_until(lambda: any(w["visible"] for w in self.wine.find_windows("#32768")), 5,
                   message="the window menu")
        # The window's submenu; from its first item Up wraps to its last,
        # "ページへ送る", whose pages open with "1, 1" selected.
        for key in ("Down", "Right", "Up", "Right"):
            self.wine.xdotool("key", key)
            time.sleep(0.25)
        self.wine.screenshot("pages.send-submenu")
        # "3, 1": the top-right page.
        for key in ("Down", "Down", "Return"):
            self.wine.xdotool("key", key)
            time.sleep(0.2)
        # From page (2, 2) to (3, 1), counted from 1: one page right, one up.
        want = [(before[0][0] + PAGE[0], before[0][1] - PAGE[1]), before[1]]
        self.wait_places(want, "the window sent to the top-right page")
        time.sleep(0.5)
        self.assertEqual(self.places(), want, "the view stays where it was")
        self.wine.screenshot("pages.sent")

    def test_wheel_over_the_map_moves_the_view_a_page(self):
        self.start()
        before = self.places()

        def moved(dx, dy):
            # The view by (dx, dy): every window by the opposite amount.
            return [(x - dx, y - dy) for x, y in before]

        pic = self.picture()["rect"]
        self.wine.mousemove((pic[0] + pic[2]) // 2, (pic[1] + pic[3]) // 2)
        time.sleep(0.3)
        self.wine.xdotool("click", 5)
        self.wait_places(moved(0, PAGE[1]), "wheel down: the view a page down")
        self.wine.screenshot("pages.wheel-down")
        # At the bottom of the grid another turn down changes nothing.
        self.wine.xdotool("click", 5)
        time.sleep(0.8)
        self.assertEqual(self.places(), moved(0, PAGE[1]), "held to the grid")
        self.wine.xdotool("click", 4)
        self.wait_places(before, "wheel up: back to the centre page")
        self.wine.keydown("shift")
        try:
            time.sleep(0.2)
            self.wine.xdotool("click", 5)
            self.wait_places(moved(PAGE[0], 0), "Shift+wheel down: the view a page right")
            self.wine.xdotool("click", 4)
            self.wine.xdotool("click", 4)
            self.wait_places(moved(-PAGE[0], 0), "Shift+wheel up twice: the view on the left page")
        finally:
            self.wine.keyup("shift")
        self.wine.screenshot("pages.wheel-left")


if __name__ == "__main__":
    unittest.main()
