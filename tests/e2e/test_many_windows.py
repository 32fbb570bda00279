"""Many windows, and windows far off: the real program under Wine.

- 1100 windows of another program (more than the 1025 a fixed table of old
  held): a page move takes every one along, and after a kill the guardian
  brings every one back. Tool windows, so Wine's taskbar is not swamped.
- Windows their own program keeps far off (at -32000 and +32000, not
  minimised) and a minimised window: a page move there and back and the
  program's end leave them where they were; a plain window goes with the
  pages and is gathered.

Screen 1024 x 768, the default 3 x 3 pages, the view on the centre page.
"""

import subprocess
import time
import unittest

from harness import ProgramTestCase, WINE, wait_until

W, H = 1024, 768
SW_MINIMIZE = 6
WS_MINIMIZE = 0x20000000
MANY = 1100


class ManyWindowsTest(ProgramTestCase):
    # ---- helpers

    def start(self):
        proc = self.wine.start_program()
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        return proc, main

    def places(self, hwnds):
        """Top-left corners by handle, from one listing of every window."""
        wanted = set(hwnds)
        return {w["hwnd"]: tuple(w["rect"][:2]) for w in self.wine.list_windows() if w["hwnd"] in wanted}

    def page_key(self, main, arrow):
        """Ctrl+Alt+Shift+arrow: one page, typed slowly. A key that comes
        while a table rebuild over the 1100 windows runs is moved once it ends."""
        self.hold_hotkey(arrow, "shift")

    def wait_places(self, hwnds, expected, timeout, what):
        def differing():
            now = self.places(hwnds)
            return {h: (now.get(h), expected[h]) for h in hwnds if now.get(h) != expected[h]}
        try:
            wait_until(lambda: not differing(), timeout, message=what)
        except AssertionError:
            left = differing()
            raise AssertionError(f"{what}: {len(left)} of {len(hwnds)} windows elsewhere, "
                                 f"for example {list(left.items())[:5]} (now, expected)") from None

    def kill(self, pid):
        r = subprocess.run([WINE, "taskkill", "/f", "/pid", str(pid)], env=self.wine.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
        self.assertEqual(r.returncode, 0, r.stdout)
        wait_until(lambda: not self.wine.pid_alive(pid), 5, message=f"process {pid} to end")

    def journal_lines(self):
        try:
            return self.wine.program_file("orvane.journal", "utf-8").splitlines()
        except FileNotFoundError:
            return []

    def shot(self, what):
        return self.wine.screenshot(self.id().split(".", 1)[-1] + "." + what)

    # ---- the cases

    def test_every_one_of_1100_windows_takes_the_page_move_and_comes_back_after_a_kill(self):
        # 1100 small tool windows on the centre page, in rows: 20 across, 55 down.
        targets = self.wine.open_targets(MANY, "--tool", "--w", 40, "--h", 30, "--x", 0, "--y", 0, "--step", 0,
                                         timeout=240)
        hwnds = targets.hwnds
        self.assertEqual(len(hwnds), MANY)
        start = {}
        for i, h in enumerate(hwnds):
            start[h] = ((i % 20) * 48, (i // 20) * 13)
        for h, (x, y) in start.items():
            self.wine.move(h, x, y)
        self.assertEqual(self.places(hwnds), start)

        _, main = self.start()
        # The page keys are taken from the end of the start-up on, which
        # comes after the first table of 1100 windows and the journal of it:
        # under load that is many seconds after the icon window shows.
        journal = self.journal_lines
        wait_until(lambda: any(l.startswith(f"end {MANY} ") for l in journal()), 60,
                   message=f"the first journal of the {MANY} windows")
        time.sleep(2.0)  # the rest of the start-up
        self.page_key(main, "Right")
        moved = {h: (x - W, y) for h, (x, y) in start.items()}
        self.wait_places(hwnds, moved, 60, "every window one page to the left")
        time.sleep(3)  # the picture after the repaint (see the note on the desktop)
        self.shot("moved")
        # Killed once the journal has the new view.
        wait_until(lambda: any(l.startswith("view 0 2048 768") for l in journal()), 20,
                   message="the journal to record the view one page right")
        self.kill(main["pid"])
        self.wait_places(hwnds, start, 90, "the guardian to bring every window back to its place in sight")
        time.sleep(3)
        self.shot("rescued")

    def test_windows_kept_far_off_by_their_program_and_minimised_ones_stay_through_page_moves_and_the_end(self):
        targets = self.wine.open_targets(5, "--w", 240, "--h", 160)
        plain, left, right, below, minimised = targets.hwnds
        self.wine.move(plain, 100, 100)
        self.wine.move(left, -32000, -32000)
        self.wine.move(right, 32000, 100)
        self.wine.move(below, 100, 32000)
        self.assertEqual(self.wine.query("show", minimised, SW_MINIMIZE)[0], 0)
        wait_until(lambda: self.is_minimised(minimised), 5, message="the window to be minimised")
        far = [left, right, below, minimised]
        kept = self.places(far)
        self.assertEqual(kept[left], (-32000, -32000))
        self.assertEqual(kept[right], (32000, 100))
        self.assertEqual(kept[below], (100, 32000))

        proc, main = self.start()
        time.sleep(1.0)
        self.page_key(main, "Left")  # windows one page to the right
        self.wait_places([plain], {plain: (100 + W, 100)}, 10, "the plain window one page to the right")
        self.page_key(main, "Up")  # and one page down
        self.wait_places([plain], {plain: (100 + W, 100 + H)}, 10, "the plain window one page down")
        self.assertEqual(self.places(far), kept, "the far windows stay where their program keeps them")
        self.shot("away")
        self.page_key(main, "Right")
        self.page_key(main, "Down")
        self.wait_places([plain], {plain: (100, 100)}, 10, "the plain window back")
        self.assertEqual(self.places(far), kept)
        self.page_key(main, "Right")  # the plain window off the screen for the end
        self.wait_places([plain], {plain: (100 - W, 100)}, 10, "the plain window one page to the left")

        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        self.wait_places([plain], {plain: (100, 100)}, 10, "the plain window gathered at the end")
        time.sleep(1.0)
        self.assertEqual(self.places(far), kept, "the end gathers no far window")
        self.assertTrue(self.is_minimised(minimised), "still minimised")
        self.shot("ended")

    def is_minimised(self, hwnd):
        w = [w for w in self.wine.list_windows() if w["hwnd"] == hwnd][0]
        return bool(w["style"] & WS_MINIMIZE)


if __name__ == "__main__":
    unittest.main()
