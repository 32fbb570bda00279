"""A window that undoes every move (WM_WINDOWPOSCHANGING), with the real
orvane.exe under Wine: after the first page move the program finds it still
where it was, draws it crossed on every page of the map, leaves it out of the
journal, and neither a kill (the guardian, the next start) nor the exit
(gathering) misplaces it or anything else.

Screen 1024 x 768, 3 x 3 pages, the view on the centre page (virtual 1024,
768). A point at screen pixel (sx, sy) with the view at (vx, vy) is drawn at
map pixel (W * (vx + sx) / 3072, H * (vy + sy) / 2304) of a W x H picture.
"""

import subprocess
import time
import unittest

import test_map
from harness import WINE, ProgramTestCase, read_region, wait_until
from test_map import ACT, GRID, PAGE, SHADOW, bgr, round_even

FIX = (0xC0, 0x80, 0x00)
STAYS = (650, 480, 850, 630)  # clear of the helpers and of the map in the top-left corner


class RefusedMoveTest(ProgramTestCase):
    # The map's start and readers, without its test cases.
    start = test_map.MapTest.start
    animating = test_map.MapTest.animating
    children = test_map.MapTest.children
    picture = test_map.MapTest.picture
    taskbar_buttons = test_map.MapTest.taskbar_buttons

    def positions(self):
        return [self.wine.rect(h)[:2] for h in self.targets.hwnds]

    def stays_at(self):
        return self.wine.rect(self.stubborn)[:2]

    def move_view_right(self, expected):
        """Ctrl+Alt+Shift+Right: one page right, typed slowly (system hotkeys)."""
        mods = ["ctrl", "alt", "shift"]
        try:
            self.wine.keydown(*mods)
            time.sleep(0.5)
            self.wine.keydown("Right")
            time.sleep(0.3)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup(*reversed(mods))
        wait_until(lambda: self.positions() == expected, 10,
                   message=lambda: f"the page move to the right: {self.positions()}, not {expected}")

    def journal_handles(self, owner):
        lines = self.wine.program_file("orvane.journal", "utf-8").splitlines()
        if f"owner {owner}" not in lines:
            return None
        return {int(l.split()[1], 16) for l in lines if l.startswith("window ")}

    def crossed_on_every_page(self, view):
        """A screenshot where the stubborn window's mark is drawn on each of
        the nine pages, in Frame_Fix (Frame_Act while it is the foreground
        window), crossed in Frame_Shadow; else None."""
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top
        shot = self.wine.screenshot("refused.map")
        rows = read_region(shot, left, top, right, bottom)
        l, t, r, b = STAYS
        for column in range(GRID[0]):
            for row in range(GRID[1]):
                def mx(sx):
                    return round_even(w * (column * PAGE[0] + sx) / (GRID[0] * PAGE[0]))

                def my(sy):
                    return round_even(h * (row * PAGE[1] + sy) / (GRID[1] * PAGE[1]))
                x1, y1, x2, y2 = mx(l), my(t), mx(r), my(b)
                cx, cy = (x1 + x2) // 2, (y1 + y2) // 2
                near_centre = [rows[cy + dy][cx + dx] for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                if rows[cy][x1 + 2] not in (FIX, ACT) or SHADOW not in near_centre:
                    return None
        return shot

    def test_a_window_that_undoes_every_move_stays_and_nothing_else_is_misplaced(self):
        l, t, r, b = STAYS
        stubborn = self.wine.open_targets(1, "--x", l, "--y", t, "--w", r - l, "--h", b - t, "--stay",
                                          "--color", 0xD05030)
        self.stubborn = stubborn.hwnds[0]
        self.start(settings={"Frame_Fix": bgr(FIX)}, target_options=("--report-moves",))
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        at_start = self.positions()
        after_move = [(x - PAGE[0], y) for x, y in at_start]
        self.wine.move(self.stubborn, 10, 10)
        self.assertEqual(self.stays_at(), (l, t), "the helper program keeps its window in place")

        self.move_view_right(after_move)
        self.assertEqual(self.stays_at(), (l, t))
        # Found at the next rebuild of the table: an activation starts one.
        # A move queued less than half a second before a rebuild is not
        # judged yet (its owner may still be on its way to it), so the
        # activation comes once that has passed, as a user's next click would.
        time.sleep(1.0)
        self.wine.query("setfg", self.stubborn)
        # On a loaded machine the owner may miss the short answer the check
        # asks of it; the next periodic rebuild (10 s counted in poll ticks,
        # which run late under load) asks again.
        shot = wait_until(lambda: self.crossed_on_every_page((2048, 768)), 30, interval=0.5,
                          message="the stubborn window drawn crossed on every page of the map")
        self.assertTrue(shot)
        helpers = {int(h, 16) for h in self.targets.hwnds}
        wait_until(lambda: (self.journal_handles(main["pid"]) or set()) >= helpers
                   and int(self.stubborn, 16) not in self.journal_handles(main["pid"]), 15,
                   message=lambda: f"the journal without the stubborn window: {self.journal_handles(main['pid'])}")

        # A kill: the guardian brings the helper from the left page back, and
        # leaves the stubborn window where it is.
        procs = [p for p in self.wine.query("procs")[1] if p["exe"].lower() == "orvane.exe"]
        guardian = [p["pid"] for p in procs if p["parent"] == main["pid"]]
        r = subprocess.run([WINE, "taskkill", "/f", "/pid", str(main["pid"])], env=self.wine.env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
        self.assertEqual(r.returncode, 0, r.stdout)
        rescued = [at_start[0], after_move[1]]
        wait_until(lambda: self.positions() == rescued, 5,
                   message=lambda: f"the guardian to bring the helpers into sight at {rescued}: {self.positions()}")
        for pid in guardian:
            wait_until(lambda: not self.wine.pid_alive(pid), 5, message="the guardian to end")
        self.assertEqual(self.stays_at(), (l, t))
        self.wine.screenshot("refused.after-kill")

        # The next start puts the helpers back on their pages, the stubborn
        # window nowhere; the exit gathers them and leaves it.
        proc = self.wine.start_program()
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        wait_until(lambda: self.positions() == after_move, 15,
                   message=lambda: f"the pages back: {self.positions()}, not {after_move}")
        self.assertEqual(self.stays_at(), (l, t))
        # Started in full (its journal written) before it is asked to end.
        wait_until(lambda: self.journal_handles(main["pid"]) is not None, 10, message="the new run's journal")
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        # Back to the initial view, then the one on the right page is gathered.
        wait_until(lambda: self.positions() == rescued, 10,
                   message=lambda: f"the helpers gathered at {rescued}: {self.positions()}")
        self.assertEqual(self.stays_at(), (l, t))
        self.wine.screenshot("refused.after-exit")


if __name__ == "__main__":
    unittest.main()
