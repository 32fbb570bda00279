"""An exit typed while holding Ctrl+Alt has just started a table rebuild.

Holding Ctrl+Alt brings the icon window forward, and its activation rebuilds
the window table, letting messages through as it goes. X typed at once is
handled in that rebuild: the exit must still bring back every window from the
other pages. Many windows make the rebuild long enough to be hit; the delay
between the modifiers and the X is swept over the time the hand-over takes.

Screen 1024 x 768, 3 x 3 pages, the view starting at virtual (1024, 768).
"""

import time
import unittest

from harness import ProgramTestCase, wait_until

MAIN = ("OrvaneMain", "Orvane")
SCREEN = (1024, 748)  # the work area, above the taskbar


def in_sight(rect):
    left, top, right, bottom = rect
    return right > 0 and bottom > 0 and left < SCREEN[0] and top < SCREEN[1]


class RebuildExitTest(ProgramTestCase):
    def fast_exit(self, main, delay):
        """Ctrl+Alt down, X after `delay` seconds, as a user types the chord."""
        self.wine.keydown("ctrl", "alt")
        try:
            deadline = time.monotonic() + 5
            while self.fg() != main and time.monotonic() < deadline:
                pass
            time.sleep(delay)
            self.wine.keydown("x")
            time.sleep(0.2)
            self.wine.keyup("x")
        finally:
            self.wine.keyup("alt", "ctrl")

    def test_ctrl_alt_x_at_the_start_of_a_rebuild_brings_back_every_window(self):
        t = self.wine.open_targets(40, "--x", 200, "--y", 150)
        hwnds = t.hwnds
        delays = [0.0, 0.0, 0.01, 0.02, 0.03, 0.05, 0.08]
        for round_, delay in enumerate(delays):
            with self.subTest(round=round_, delay=delay):
                proc = self.wine.start_program()
                self.addCleanup(lambda p=proc: p.poll() is None and p.kill())
                main = self.wine.wait_window(*MAIN)["hwnd"]
                time.sleep(1)
                # Half the windows to the next page, as a user leaves them.
                for i, h in enumerate(hwnds):
                    self.wine.move(h, 1300 + 5 * i if i % 2 else 200 + 5 * i, 150 + 5 * i)
                self.wine.keydown("ctrl", "alt")
                try:
                    wait_until(lambda: self.fg() == main, 5, message="the icon window forward")
                    time.sleep(0.4)
                    self.wine.keydown("shift", "Right")
                    time.sleep(0.3)
                    self.wine.keyup("Right", "shift")
                finally:
                    self.wine.keyup("alt", "ctrl")
                # One page to the right: the windows that were in sight are now
                # on the page to the left, off the screen, and the others in sight.
                wait_until(lambda: sum(in_sight(self.wine.rect(h)) for h in hwnds) == len(hwnds) // 2, 10,
                           message="half of the windows off the screen")
                # Someone else's window has the keyboard, as when a user works.
                self.wine.query("setfg", hwnds[1])
                wait_until(lambda: self.fg() == hwnds[1], 5, message="a target in front")
                time.sleep(0.5)
                self.fast_exit(main, delay)
                try:
                    proc.wait(5)
                except Exception:
                    # The X came before the keyboard reached the icon window
                    # (a missed round, not the case under test): exit as usual.
                    self.fast_exit(main, 0.5)
                    proc.wait(20)
                away = [h for h in hwnds if not in_sight(self.wine.rect(h))]
                self.assertEqual(away, [], f"windows left off the screen after the exit: {len(away)}")


if __name__ == "__main__":
    unittest.main()
