"""The page the user goes to is whole first: with 400 windows of another
program spread over the 3 x 3 pages, a page move puts every window of the new
page in place before it moves the last of those that stay out of sight.

Screen 1024 x 768, the default 3 x 3 pages, the view on the centre page. The
windows belong to one orvtest process that reports each WM_WINDOWPOSCHANGED
it handles: one owner applies its queued moves in the order they were queued,
so the order of its reports is the order the user sees them land.
"""

import queue
import json
import time
import unittest

from harness import ProgramTestCase, read_region, wait_until

N = 400
W, H = 120, 80
COLOR = (0x30, 0x50, 0xD0)
PAGE = 1024


def home(i):
    """Window i on page i % 9 (columns and rows -1, 0, 1 around the view)."""
    cx, cy = i % 3 - 1, i // 3 % 3 - 1
    return cx * PAGE + 40 + (i * 37) % 820, cy * 768 + 40 + (i * 53) % 560


def on_screen(x, y):
    return x < 1024 and x + W > 0 and y < 768 and y + H > 0


class PageWholeFirstTest(ProgramTestCase):
    def drain(self, target):
        """Every report so far, parsed."""
        got = []
        while True:
            try:
                line = target.out.next(0.2)
            except queue.Empty:
                return got
            if line is None:
                return got
            try:
                got.append(json.loads(line))
            except ValueError:
                pass

    def test_the_new_page_is_in_place_before_the_last_window_out_of_sight_moves(self):
        t = self.wine.open_targets(N, "--w", W, "--h", H, "--tool", "--report-moves",
                                   "--color", 0x3050D0, timeout=120)
        homes = [home(i) for i in range(N)]
        for hwnd, (x, y) in zip(t.hwnds, homes):
            self.wine.move(hwnd, x, y)
        self.wine.start_program()
        main = self.wine.wait_window("OrvaneMain", "Orvane")["hwnd"]
        time.sleep(2)  # start-up over, every window in the table
        self.drain(t)

        # Ctrl+Alt+Shift+Right: one page right, every window 1024 to the left.
        try:
            self.hold_modifiers_a_while("ctrl", "alt", "shift")
            self.wine.keydown("Right")
            time.sleep(0.3)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup("shift", "alt", "ctrl")

        index = {hwnd: i for i, hwnd in enumerate(t.hwnds)}
        landed = {}  # window index -> position in the owner's order of reports
        order = []
        deadline = time.monotonic() + 120
        while len(landed) < N and time.monotonic() < deadline:
            for o in self.drain(t):
                i = index.get(o.get("hwnd"))
                if o.get("event") != "moved" or i is None:
                    continue
                if tuple(o["rect"][:2]) == (homes[i][0] - PAGE, homes[i][1]):
                    landed[i] = len(order)
                order.append(i)
        self.assertEqual(len(landed), N, f"{N - len(landed)} windows never reached the new page")

        arriving = [i for i, (x, y) in enumerate(homes) if on_screen(x - PAGE, y)]
        leaving = [i for i, (x, y) in enumerate(homes) if on_screen(x, y)]
        unseen = [i for i in range(N) if i not in arriving and i not in leaving]
        self.assertTrue(arriving and leaving and unseen, "the layout has windows of every kind")
        last_seen = max(landed[i] for i in arriving + leaving)
        last_unseen = max(landed[i] for i in unseen)
        first_unseen = min(landed[i] for i in unseen)
        self.assertLess(last_seen, last_unseen, "the new page in place before the last window out of sight moves")
        self.assertLess(last_seen, first_unseen,
                        f"every window that comes into sight or leaves it before any other; "
                        f"{sum(1 for i in unseen if landed[i] < last_seen)} out-of-sight moves came earlier")

        # The new page as the user sees it: no arriving window left black
        # (a window moved without redrawing and never painted), and the top
        # one painted in its colour. The middle of each client area, below
        # its caption.
        time.sleep(0.5)
        shot = self.wine.screenshot(self.id().split(".", 1)[-1])
        screen = read_region(shot, 0, 0, 1024, 768)

        def middle(i):
            x, y = homes[i][0] - PAGE + W // 2, homes[i][1] + H // 2 + 8
            return [screen[yy][xx] for yy in range(y - 3, y + 4) for xx in range(x - 3, x + 4)]
        black = [i for i in arriving if all(max(px) < 24 for px in middle(i))]
        self.assertEqual(black, [], "arriving windows left unpainted")
        top = max(arriving)  # opened last: above the others
        near = sum(1 for px in middle(top) if max(abs(a - b) for a, b in zip(px, COLOR)) < 24)
        self.assertGreater(near, 40, f"the top arriving window painted in its colour, got {middle(top)[:3]}")

if __name__ == "__main__":
    unittest.main()
