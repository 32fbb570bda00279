"""A program that sleeps never holds a page move of the real orvane.exe.

Screen 1024 x 768, the default 3 x 3 pages, the view on the centre page
(virtual 1024, 768). The sleeping program is an orvtest process whose window
procedure sleeps when told (`orvtest hang`); the system does not call it hung
for the first 5 s, so only never waiting for it helps.
"""

import os
import time
import unittest

from harness import ProgramTestCase, wait_until

SIZE = ("--w", 240, "--h", 160)
SLEEP_MS = 3000


class PageMoveWithASleepingProgramTest(ProgramTestCase):
    def open_at(self, positions):
        t = self.wine.open_targets(len(positions), *SIZE)
        for hwnd, (x, y) in zip(t.hwnds, positions):
            self.wine.move(hwnd, x, y)
        return t

    def main_window(self):
        return self.wine.wait_window("OrvaneMain", "Orvane")

    def put_to_sleep(self, target):
        """Its owner sleeps SLEEP_MS from now; returns the time it wakes."""
        self.assertTrue(self.wine.query("hang", target.hwnds[0], SLEEP_MS)[0] == 0)
        target.out.json_until(lambda o: o.get("event") == "hang-start", 10, "the sleep to begin")
        return time.monotonic() + SLEEP_MS / 1000

    def wait_awake(self, target):
        target.out.json_until(lambda o: o.get("event") == "hang-end", SLEEP_MS / 1000 + 10, "the sleep to end")

    def positions(self, target):
        return [self.wine.rect(h)[:2] for h in target.hwnds]

    def test_a_page_move_goes_on_while_one_program_sleeps(self):
        # The sleeper first: it lies lowest, and the move starts at the bottom.
        sleeper = self.open_at([(1500, 420)])
        others = self.open_at([(1100, 200), (300, 300), (1700, 100)])
        self.wine.start_program()
        main = self.main_window()["hwnd"]
        time.sleep(1)
        wakes = self.put_to_sleep(sleeper)

        # Ctrl+Alt+Shift+Right: one page right, every window 1024 to the left.
        try:
            self.hold_modifiers_a_while("ctrl", "alt", "shift")
            self.wine.keydown("Right")
            time.sleep(0.3)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup("shift", "alt", "ctrl")
        wait_until(lambda: self.positions(others) == [(76, 200), (-724, 300), (676, 100)],
                   max(0.1, wakes - time.monotonic() - 0.3),
                   message="the other windows in place while the sleeper still sleeps")
        # The program answers meanwhile: it is not stuck in a call to the sleeper.
        rc, objs = self.wine.query("gettext", main)
        self.assertEqual(rc, 0, objs)
        self.assertLess(time.monotonic(), wakes, "the checks ran while it slept")
        self.assertEqual(self.positions(sleeper), [(1500, 420)], "its move waits for it")

        self.wait_awake(sleeper)
        wait_until(lambda: self.positions(sleeper) == [(476, 420)], 5,
                   message="the sleeper at its place on the new page")
        shot = self.wine.screenshot(self.id().split(".", 1)[-1])
        self.assertTrue(os.path.exists(shot))

    def test_gathering_at_exit_with_a_sleeping_program_leaves_nothing_off_screen(self):
        # Screen position before -> after gathering: the window keeps its
        # place within its page (x + 1024 - column * 1024, likewise y).
        sleeper = self.open_at([(2100, 900)])
        others = self.open_at([(1100, 100), (-900, -500)])
        proc = self.wine.start_program()
        main = self.main_window()["hwnd"]
        time.sleep(1.5)
        wakes = self.put_to_sleep(sleeper)

        self.assertTrue(self.wine.close_window(main))
        proc.wait(20)
        self.assertLess(time.monotonic(), wakes, "the program ended while the sleeper slept")
        # Their owner applies the moves when it next reads its queue.
        try:
            wait_until(lambda: self.positions(others) == [(76, 100), (124, 268)], 10,
                       message="the others gathered")
        except AssertionError:
            pass  # the check below names the places
        self.assertEqual(self.positions(others), [(76, 100), (124, 268)])

        self.wait_awake(sleeper)
        wait_until(lambda: self.positions(sleeper) == [(52, 132)], 5,
                   message="the sleeper gathered once it woke")


if __name__ == "__main__":
    unittest.main()
