"""No window is lost however orvane.exe ends: the guardian process and the
page journal, with the real program under Wine.

Screen 1024 x 768, the default 3 x 3 pages, the view starting on the centre
page (virtual 1024, 768). Four helper windows lie on four pages; one page
move to the right takes the view away from the initial page, so three of
them are out of sight when the program is killed.
"""

import os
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
    """The guardian's rule for a window that fits within its page: the same
    place within the window's own page, on the visible page; the page is the
    one of the window's centre (column = floor(centre x / 1024), row likewise
    with 768), with the view on the page grid."""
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
        """Ctrl+Alt+Shift+Right: one page right, typed slowly."""
        self.hold_hotkey("Right", "shift")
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

    def test_an_exit_gathers_every_window_and_the_next_start_puts_them_back_on_their_pages(self):
        proc, main, _ = self.start()
        self.move_view_right(main)
        self.wait_move_journaled(main)
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        wait_until(lambda: not self.processes(), 5, message="no orvane.exe process left")
        lines = self.journal_lines()
        self.assertEqual(lines[2], "state closed")
        # Each window with its page and where the end left it.
        self.assertEqual(len([l for l in lines if l.startswith("window ") and " left " in l]), len(AT_START), lines)
        # The start of each window's process, read from the system: a process
        # under a reused id is told apart by it.
        self.assertEqual(len([l for l in lines if l.startswith("window ") and " started " in l]), len(AT_START), lines)
        self.assertTrue(any(l.startswith("written ") for l in lines), lines)
        # Gathered: nothing lost if the program is not started again.
        wait_until(lambda: self.positions() == self.rescued, 10,
                   message=lambda: f"the windows gathered at {self.rescued}, now {self.positions()}")
        self.shot("gathered")
        # While the program is away the user moves one of them (the one from
        # the page below): it is the user's place from now on.
        moved = self.targets.hwnds[2]
        moved_to = (self.rescued[2][0] + 30, self.rescued[2][1] + 20)
        self.wine.move(moved, *moved_to)

        proc, main, _ = self.start()
        expected = list(self.at_start)
        expected[2] = moved_to
        wait_until(lambda: self.positions() == expected, 15,
                   message=lambda: f"the windows back on their pages {expected}, now {self.positions()}")
        self.assertTrue(self.is_maximized(), "still maximised")
        self.shot("restored")
        # The view starts on the initial page, as after any clean end.
        wait_until(lambda: self.journal_view(main["pid"]) is not None, 5, message="the new run's journal")
        self.assertEqual(self.journal_view(main["pid"]), ["0", "1024", "768", "1024", "768"])
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)

    def test_with_no_journal_written_the_guardian_still_brings_every_window_into_sight(self):
        """Folders where the journal and its temporary file would go: no
        journal can be written there, whoever runs the program (a read-only
        folder would not stop a test run as root). The guardian then goes by
        the copy the program shares with it in memory."""
        for name in ("orvane.journal", "orvane.journal.tmp"):
            os.makedirs(os.path.join(self.wine.program_dir, name))
        _, main, _ = self.start()
        self.move_view_right(main)
        # For the picture only: the balloon that says so, once the write
        # after the move has failed.
        time.sleep(1.5)
        self.shot("told")
        self.kill(main["pid"])
        wait_until(lambda: self.positions() == self.rescued, 5,
                   message=lambda: f"the guardian to bring every window into sight at {self.rescued}, "
                                   f"now {self.positions()}")
        self.assertTrue(os.path.isdir(os.path.join(self.wine.program_dir, "orvane.journal")), "nothing was written")
        self.shot("rescued")

    def test_a_busy_owners_window_is_in_sight_after_the_owner_wakes(self):
        """The owner sleeps through the page move: the move waits in its queue
        while the window still shows where it was, and the owner applies it
        after the program is gone. The guardian waits for the owner."""
        busy = self.wine.open_targets(1, "--w", SIZE[0], "--h", SIZE[1], "--report-moves", "--color", 0xD05030)
        hwnd = busy.hwnds[0]
        self.wine.move(hwnd, 100, 200)
        _, main, guardian = self.start()
        self.assertEqual(self.wine.query("hang", hwnd, 5000)[0], 0)
        busy.out.json_until(lambda o: o.get("event") == "hang-start", 10, "the owner to fall asleep")
        self.move_view_right(main)
        self.assertEqual(self.wine.rect(hwnd)[:2], (100, 200), "the move is still queued")
        self.kill(main["pid"])
        busy.out.json_until(lambda o: o.get("event") == "hang-end", 15, "the owner to wake")
        # The dead program's move lands (100 - 1024, 200), then the guardian's.
        wait_until(lambda: self.wine.rect(hwnd)[:2] == (100, 200), 5,
                   message=lambda: f"the window back in sight at (100, 200), now {self.wine.rect(hwnd)}")
        wait_until(lambda: not self.wine.pid_alive(guardian), 12, message="the guardian to end")
        self.assertEqual(self.wine.rect(hwnd)[:2], (100, 200), "nothing moved it away again")
        self.shot("woken")

    def test_a_window_across_a_page_edge_is_gathered_with_its_caption_on_the_screen(self):
        across = self.wine.open_targets(1, "--w", 300, "--h", 200, "--color", 0x30A050)
        hwnd = across.hwnds[0]
        # On the page right of and below the centre one, across the edge
        # between its page and the one below it.
        self.wine.move(hwnd, 1200, 700)
        proc, main, _ = self.start()
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        # Its centre (1350, 800) lies on the page right-below: (176, -68) there,
        # pulled down so its caption is the top row of the work area.
        wait_until(lambda: self.wine.rect(hwnd)[:2] == (176, 0), 10,
                   message=lambda: f"the window gathered at (176, 0), now {self.wine.rect(hwnd)}")
        self.shot("gathered")

    def test_a_window_near_the_top_of_its_page_is_rescued_below_the_top_edge(self):
        """A 32-pixel step down leaves the view off the page grid; the
        guardian counts pages on the virtual screen, not from the screen."""
        near_top = self.wine.open_targets(1, "--w", SIZE[0], "--h", SIZE[1], "--color", 0x30A0D0)
        hwnd = near_top.hwnds[0]
        self.wine.move(hwnd, 100, 10)
        _, main, _ = self.start()
        self.hold_hotkey("Down", press=0.15)
        wait_until(lambda: self.wine.rect(hwnd)[1] < 10, 5, message="the view to step down")
        stepped = self.wine.rect(hwnd)[1]
        self.assertLess(stepped, 0, "its caption now above the screen")
        time.sleep(0.5)  # the journal is written once the program is idle
        self.kill(main["pid"])
        wait_until(lambda: self.wine.rect(hwnd)[:2] == (100, 10), 5,
                   message=lambda: f"the window back at (100, 10), now {self.wine.rect(hwnd)}")
        self.shot("stepped")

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
