"""No window is lost however orvane.exe ends: the guardian process and the
page journal, with the real program under Wine.

Screen 1024 x 768, the default 3 x 3 pages, the view starting on the centre
page (virtual 1024, 768). Four helper windows lie on four pages; one page
move to the right takes the view away from the initial page, so three of
them are out of sight when the program is killed.
"""

import subprocess
import time
import unittest

from harness import ProgramTestCase, WINE, wait_until

W, H = 1024, 768
SIZE = (240, 160)
PAGE_RIGHT = 1024
WS_MAXIMIZE = 0x01000000
SW_MAXIMIZE = 3
# The journal's view after one page right: mode 0, the view at (2048, 768),
# the initial view at (1024, 768).
MOVED_VIEW = ["0", "2048", "768", "1024", "768"]

# Screen positions at start (pages: centre, right, below, up-left). The
# first window is then maximised on the centre page.
AT_START = [(100, 100), (1124, 150), (300, 900), (-800, -600)]


def in_sight_place(rect):
    """The guardian's rule: the same place within the window's own page, on
    the visible page; the page is the one of the window's centre, counted from
    the screen (column = floor(centre x / 1024), row likewise with 768)."""
    left, top, right, bottom = rect
    cx, cy = (left + right) / 2, (top + bottom) / 2
    return (int(left - (cx // W) * W), int(top - (cy // H) * H))


class GuardianTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        # The helpers report every move they take: a failure's diagnostics
        # then show which moves reached each window, and in what order.
        self.targets = self.wine.open_targets(len(AT_START), "--w", SIZE[0], "--h", SIZE[1], "--report-moves",
                                              "--color", 0x3050D0)
        for hwnd, (x, y) in zip(self.targets.hwnds, AT_START):
            self.wine.move(hwnd, x, y)
        self.maximized = self.targets.hwnds[0]
        self.assertEqual(self.wine.query("show", self.maximized, SW_MAXIMIZE)[0], 0)
        # The style changes before the window takes the whole work area.
        wait_until(lambda: self.is_maximized() and self.covers_the_work_area(self.maximized), 5,
                   message=lambda: f"the first window to be maximised, at {self.wine.rect(self.maximized)}")
        rects = [self.wine.rect(h) for h in self.targets.hwnds]
        self.at_start = [r[:2] for r in rects]
        # After the view moved one page right, every window lies 1024 px further left.
        self.after_move = [(x - PAGE_RIGHT, y) for x, y in self.at_start]
        self.rescued = [in_sight_place((r[0] - PAGE_RIGHT, r[1], r[2] - PAGE_RIGHT, r[3])) for r in rects]
        # Before anything moved them, the maximised window filled the visible
        # page: the guardian brings it back to just that place.
        self.assertEqual(self.rescued[0], self.at_start[0])

    def covers_the_work_area(self, hwnd):
        left, top, right, _ = self.wine.rect(hwnd)
        return left <= 0 and top <= 0 and right >= W

    def is_maximized(self):
        w = [w for w in self.wine.list_windows() if w["hwnd"] == self.maximized][0]
        return bool(w["style"] & WS_MAXIMIZE)

    # ---- helpers

    def positions(self):
        return [self.wine.rect(h)[:2] for h in self.targets.hwnds]

    def processes(self):
        return [p for p in self.wine.query("procs")[1] if p["exe"].lower() == "orvane.exe"]

    def start(self):
        proc = self.wine.start_program()
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        return proc, main, self.guardian_of(main)

    def guardian_of(self, main, timeout=10, other_than=None):
        guardian = wait_until(lambda: [p for p in self.processes()
                                       if p["parent"] == main["pid"] and p["pid"] != other_than], timeout,
                              message="the guardian process")
        self.assertEqual(len(guardian), 1, guardian)
        # The guardian shows nothing: not a single window of its process.
        self.assertEqual([w for w in self.wine.list_windows() if w["pid"] == guardian[0]["pid"]], [])
        return guardian[0]["pid"]

    def kill(self, *pids):
        """As Task Manager does: each process ends at once, without a message."""
        command = [WINE, "taskkill", "/f"]
        for pid in pids:
            command += ["/pid", str(pid)]
        r = subprocess.run(command, env=self.wine.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=30)
        self.assertEqual(r.returncode, 0, r.stdout)
        for pid in pids:
            wait_until(lambda: not self.wine.pid_alive(pid), 5, message=f"process {pid} to end")

    def move_view_right(self, main):
        """Ctrl+Alt+Shift+Right: one page right, once the icon window has the keys."""
        mods = ["ctrl", "alt", "shift"]
        self.wine.keydown(*mods)
        try:
            wait_until(lambda: self.wine.query("fg")[1][0].get("hwnd") == main["hwnd"], 5,
                       message="the icon window to come forward while Ctrl+Alt are held")
            self.wine.keydown("Right")
            time.sleep(0.3)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup(*reversed(mods))
        try:
            wait_until(lambda: self.positions() == self.after_move, 10, message="the page move to the right")
        except AssertionError as e:
            raise AssertionError(f"{e}; the windows are at {self.positions()}, not {self.after_move}") from None

    def journal_lines(self):
        return self.wine.program_file("orvane.journal", "utf-8").splitlines()

    def journal_view(self, owner):
        """The view line (mode, view x, view y, initial x, initial y) of the
        journal, once the program of process `owner` has written it."""
        lines = self.journal_lines()
        if f"owner {owner}" not in lines:
            return None
        views = [l for l in lines if l.startswith("view ")]
        return views[0].split()[1:6] if views else None

    def wait_move_journaled(self, main):
        """The journal is written once the program is idle after a move: a
        kill before that gives back the pages from before it (the guardian
        still brings every window into sight)."""
        wait_until(lambda: self.journal_view(main["pid"]) == MOVED_VIEW, 3,
                   message=f"the journal to record the view one page right, {MOVED_VIEW}")

    def assert_pages_restored(self, main):
        wait_until(lambda: self.positions() == self.after_move, 15,
                   message=lambda: f"the windows back on their pages {self.after_move}, now {self.positions()}")
        self.assertTrue(self.is_maximized(), "still maximised")
        # The view too: the new run's journal records it one page right of
        # the initial one.
        wait_until(lambda: self.journal_view(main["pid"]) is not None, 5, message="the new run's journal")
        self.assertEqual(self.journal_view(main["pid"]), MOVED_VIEW)

    def shot(self, what):
        return self.wine.screenshot(self.id().split(".", 1)[-1] + "." + what)

    # ---- the ends

    def test_a_killed_program_loses_no_window_and_gets_its_pages_back(self):
        _, main, guardian = self.start()
        self.move_view_right(main)
        self.wait_move_journaled(main)
        self.kill(main["pid"])
        killed = time.monotonic()
        wait_until(lambda: self.positions() == self.rescued, 3,
                   message=f"the guardian to bring every window into sight at {self.rescued}")
        self.assertLess(time.monotonic() - killed, 1.0, "within a second of the end")
        self.shot("rescued")
        self.assertTrue(self.is_maximized(), "the guardian keeps a maximised window maximised")
        for x, y in self.positions()[1:]:
            self.assertTrue(0 <= x < W and 0 <= y < H, (x, y))
        wait_until(lambda: not self.wine.pid_alive(guardian), 5, message="the guardian to end")
        self.assertEqual(self.journal_lines()[2], "state open", "only a clean end closes it")

        proc, main, guardian = self.start()
        self.assert_pages_restored(main)
        self.shot("restored")

        # A normal end: the windows are gathered, the journal closed, and the
        # guardian goes with the program.
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        wait_until(lambda: not self.processes(), 5, message="no orvane.exe process left")
        self.assertEqual(self.journal_lines()[2], "state closed")
        # The owners apply the moves when they next read their queues.
        try:
            wait_until(lambda: self.positions() == self.rescued, 10, message="the windows gathered")
        except AssertionError:
            pass  # the check below names the places
        self.assertEqual(self.positions(), self.rescued)

    def test_a_guardian_ended_from_outside_is_started_again(self):
        _, main, guardian = self.start()
        self.kill(guardian)
        # Within two seconds the program has a new one.
        self.guardian_of(main, timeout=5, other_than=guardian)
        self.move_view_right(main)
        self.wait_move_journaled(main)
        self.kill(main["pid"])
        wait_until(lambda: self.positions() == self.rescued, 3,
                   message=lambda: f"the new guardian to bring every window into sight at {self.rescued}, "
                                   f"now {self.positions()}")

    def test_killing_guardian_and_program_together_still_brings_the_pages_back(self):
        _, main, guardian = self.start()
        self.move_view_right(main)
        self.wait_move_journaled(main)
        self.kill(guardian, main["pid"])
        time.sleep(1.0)
        self.assertEqual(self.positions(), self.after_move, "nothing is left to move them")
        _, main, _ = self.start()
        self.assert_pages_restored(main)
        self.shot("restored")


if __name__ == "__main__":
    unittest.main()
