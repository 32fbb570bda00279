"""Screen moves of the real orvane.exe over other programs' windows.

Screen 1024 x 768, the default 3 x 3 pages: the view starts on the centre
page, virtual (1024, 768). Start-up's move to the current view displaces
nothing, so a window at screen x = 1100 lies on the page right of the view.
"""

import time
import unittest

from harness import ProgramTestCase, read_region, wait_until

W, H = 1024, 768
SIZE = (240, 160)

# Screen position before -> after shutdown. Shutdown jumps back to the
# initial view and gathers: a window out of sight keeps its place within its
# page and comes onto the visible one (x + 1024 - page column * 1024, the
# column taken from its centre in virtual pixels; rows likewise with 768).
GATHER_CASES = [
    ((300, 300), (300, 300)),    # already in sight: left alone
    ((1100, 100), (76, 100)),    # one page right
    ((2100, 900), (52, 132)),    # two right, one down: beyond the grid, still gathered
    ((-900, -500), (124, 268)),  # one page left, one up
]


def in_sight(rect):
    left, top = rect[:2]
    return 0 <= left < W and 0 <= top < H


class ScreenMoveTest(ProgramTestCase):
    def open_at(self, positions, color=None):
        """One orvtest process with a window at each screen position."""
        options = ["--w", SIZE[0], "--h", SIZE[1]] + (["--color", color] if color else [])
        t = self.wine.open_targets(len(positions), *options)
        for hwnd, (x, y) in zip(t.hwnds, positions):
            self.wine.move(hwnd, x, y)
        return t

    def main_window(self):
        return self.wine.wait_window("OrvaneMain", "Orvane")

    def test_shutdown_gathers_windows_from_every_page(self):
        t = self.open_at([before for before, _ in GATHER_CASES])
        proc = self.wine.start_program()
        main = self.main_window()
        # Give start-up and a few poll ticks time: nothing may move meanwhile.
        time.sleep(1.5)
        for hwnd, (before, _) in zip(t.hwnds, GATHER_CASES):
            self.assertEqual(self.wine.rect(hwnd)[:2], before, "start-up moved a window")

        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        # Each owner applies its moves when it next reads its queue.
        try:
            wait_until(lambda: [self.wine.rect(h)[:2] for h in t.hwnds] == [a for _, a in GATHER_CASES],
                       10, message="the windows gathered")
        except AssertionError:
            pass  # the checks below name each window's place
        got = {before: self.wine.rect(hwnd) for hwnd, (before, _) in zip(t.hwnds, GATHER_CASES)}
        for before, after in GATHER_CASES:
            with self.subTest(window_at=before):
                self.assertEqual(got[before][:2], after)
                self.assertTrue(in_sight(got[before]), got[before])

    def test_page_move_repaints_arriving_windows_frames_included(self):
        # Windows arrive moved without redraw; with no repaint after the moves
        # their frames and captions stay black (measured: 640 of 640 frame
        # pixels). Under Wine the invalidation of the whole screen repaints
        # the frames as well, so this case shows that the arriving windows
        # are repainted, not which of the two repaint calls does it: on Wine
        # the frame redraw is not needed, on Windows it is.
        # Blue: far from black and from the grey and white of Wine's frames.
        t = self.open_at([(1100, 200), (1500, 420), (300, 300)], color=0x3050D0)
        self.wine.start_program()
        self.main_window()
        time.sleep(1)
        self.hold_hotkey("Right", "shift")
        # One page: the two windows of the right page arrive, the third leaves.
        arriving = t.hwnds[:2]
        try:
            wait_until(lambda: [self.wine.rect(h)[0] for h in t.hwnds] == [76, 476, -724], 10,
                       message="the page move to the right")
        except AssertionError as e:
            raise AssertionError(f"{e}; the windows are at {[self.wine.rect(h) for h in t.hwnds]}") from None
        # The single repaint after the moves without redraw; a loaded machine
        # may take a while, but an unpainted frame stays black for good.
        m = self.wine.metrics()
        deadline = time.monotonic() + 10
        while True:
            shot = self.wine.screenshot(self.id().split(".", 1)[-1])
            try:
                for hwnd in arriving:
                    self.assert_painted(shot, self.wine.rect(hwnd), m)
                break
            except AssertionError:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.3)

    def assert_painted(self, shot, rect, m):
        left, top, right, bottom = rect
        frame, caption = m["cxframe"], m["cycaption"]
        # Frame: the outer border columns and rows, all the way round.
        regions = {
            "left frame": (left, top, left + frame, bottom),
            "right frame": (right - frame, top, right, bottom),
            "top frame": (left, top, right, top + m["cyframe"]),
            "bottom frame": (left, bottom - m["cyframe"], right, bottom),
            "caption": (left + frame, top + m["cyframe"], right - frame,
                        top + m["cyframe"] + caption - 1),
        }
        for name, box in regions.items():
            rows = read_region(shot, *box)
            black = sum(1 for row in rows for px in row if max(px) < 24)
            total = sum(len(row) for row in rows)
            # Caption text may be dark; an unpainted area is black throughout.
            self.assertLess(black, total * 0.25, f"{name} of {rect} left unpainted ({black}/{total} black)")
        # The client area carries the window's own colour.
        cx, cy = (left + right) // 2, (top + bottom) // 2 + caption // 2
        px = read_region(shot, cx, cy, cx + 1, cy + 1)[0][0]
        self.assertEqual(px, (0x30, 0x50, 0xD0), f"client of {rect}")


if __name__ == "__main__":
    unittest.main()
