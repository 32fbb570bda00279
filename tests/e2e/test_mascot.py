"""Desktop-mascot windows under the real orvane.exe with Mikire=1.

A copy of orvtest named ssp.exe plays the mascot program: one process with a
character window (class Tmainform) and a message window (Tmessageform).
Screen 1024 x 768, the default 3 x 3 pages, the view on the centre page.

The rule: on a screen move a mascot window moves horizontally only; a window
the move would take more than 5 pixels past a screen edge is hidden instead,
and shown again once its tracked place fits. Shutdown shows every hidden one;
a lone character comes back to the middle of the top row.
"""

import os
import shutil
import time
import unittest

from harness import ProgramTestCase, orvtest_exe, wait_until

W, H = 1024, 768
SLACK = 5
MAIN = ("OrvaneMain", "Orvane")
CHARACTER = ("Tmainform", 120, 120)
MESSAGE = ("Tmessageform", 150, 60)


class MascotTest(ProgramTestCase):
    def setUp(self):
        super().setUp()
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(b"Mikire=1\r\n")

    # ---- helpers

    def open_mascot(self, places):
        """One ssp.exe process with a window of each (class, w, h) at (x, y)."""
        folder = os.path.join(self.wine.dir, "mascot")
        os.makedirs(folder, exist_ok=True)
        exe = os.path.join(folder, "ssp.exe")
        shutil.copy2(orvtest_exe(), exe)
        classes = ",".join(shape[0] for shape, _ in places)
        proc = self.wine.spawn_helper([exe, "open", str(len(places)), "--classes", classes], "mascot", 30)
        hwnds = []
        ready = proc.out.json_until(
            lambda o: (o.get("event") == "open" and hwnds.append(o["hwnd"])) or o.get("event") == "ready"
            or "error" in o, 30, "mascot windows")
        self.assertNotIn("error", ready)
        for hwnd, ((_, w, h), (x, y)) in zip(hwnds, places):
            self.wine.move(hwnd, x, y, w, h)
        return hwnds

    def windows(self, hwnds):
        by_handle = {w["hwnd"]: w for w in self.wine.list_windows()}
        return [by_handle[h] for h in hwnds]

    def assert_never_cut_off(self, windows, when):
        for w in windows:
            left, _, right, _ = w["rect"]
            if w["visible"]:
                self.assertTrue(-SLACK <= left and right <= W + SLACK,
                                f"{w['class']} shown cut off at {w['rect']} {when}")

    def page_move(self, key, plain, expected_plain, watched, settled):
        """Ctrl+Alt+Shift+key, watching the mascot windows until the plain
        window has arrived at expected_plain, then until settled(windows)
        holds (the mascot's shows and hides are queued to its own thread)."""
        self.hold_hotkey(key, "shift")

        def arrived():
            self.assert_never_cut_off(self.windows(watched), f"during the move {key}")
            return self.wine.rect(plain)[:2] == expected_plain
        try:
            wait_until(arrived, 10, interval=0.02, message=f"the page move {key}")
        except AssertionError as e:
            raise AssertionError(f"{e}; the window is at {self.wine.rect(plain)}, "
                                 f"not at {expected_plain}") from None
        try:
            wait_until(lambda: settled(self.windows(watched)), 5, interval=0.1,
                       message=f"the mascot windows to settle after the move {key}")
        except AssertionError:
            pass  # the caller's check names what differs
        now = self.windows(watched)
        self.assert_never_cut_off(now, f"after the move {key}")
        return now

    def exit_program(self, proc):
        self.assertTrue(self.wine.close_window(self.wine.wait_window(*MAIN)["hwnd"]))
        proc.wait(20)

    def wait_shown(self, hwnds):
        # The shows are queued to the mascot's thread; the checks that follow
        # name any window still hidden.
        try:
            wait_until(lambda: all(w["visible"] for w in self.windows(hwnds)), 5, interval=0.1,
                       message="the mascot windows to be shown")
        except AssertionError:
            pass

    # ---- tests

    def test_page_moves_never_show_the_mascot_cut_off_and_exit_leaves_it_on_the_screen(self):
        character, message = self.open_mascot([(CHARACTER, (900, 300)), (MESSAGE, (700, 250))])
        plain = self.wine.open_targets(1, "--w", 240, "--h", 160).hwnds[0]
        self.wine.move(plain, 300, 400)
        proc = self.wine.start_program()
        self.wine.wait_window(*MAIN)
        time.sleep(1.5)
        mascot = [character, message]
        start = self.windows(mascot)
        self.assertEqual([w["rect"][:2] for w in start], [[900, 300], [700, 250]], "start-up moved them")
        self.assertTrue(all(w["visible"] for w in start))

        # One page right (dx = -1024): both would cross the left edge.
        hidden = lambda ws: [w["visible"] for w in ws] == [0, 0]
        at_start = lambda ws: [(w["visible"], w["rect"][:2]) for w in ws] == [(1, [900, 300]), (1, [700, 250])]
        now = self.page_move("Right", plain, (300 - W, 400), mascot, hidden)
        self.assertEqual([w["visible"] for w in now], [0, 0], now)
        # And back: both where they were, shown.
        now = self.page_move("Left", plain, (300, 400), mascot, at_start)
        self.assertEqual([(w["visible"], w["rect"][:2]) for w in now], [(1, [900, 300]), (1, [700, 250])])
        # A page down: mascot windows never move vertically.
        now = self.page_move("Down", plain, (300, 400 - H), mascot, at_start)
        self.assertEqual([(w["visible"], w["rect"][:2]) for w in now], [(1, [900, 300]), (1, [700, 250])])
        self.wine.screenshot(self.id().split(".", 1)[-1] + ".page-down")
        self.page_move("Up", plain, (300, 400), mascot, at_start)
        # Leave while both are hidden on the right page.
        now = self.page_move("Right", plain, (300 - W, 400), mascot, hidden)
        self.assertEqual([w["visible"] for w in now], [0, 0], now)

        self.exit_program(proc)
        self.wait_shown(mascot)
        end = self.windows(mascot)
        for w in end:
            left, top, right, bottom = w["rect"]
            with self.subTest(cls=w["class"]):
                self.assertEqual(w["visible"], 1, w)
                self.assertTrue(0 <= left and right <= W and 0 <= top and bottom <= H, w)
        # Gathering at exit brings a lone character to the middle of the top
        # row: ((1024 - 120) / 2, 0); the message window stays where it is.
        self.assertEqual(end[0]["rect"][:2], [(W - CHARACTER[1]) // 2, 0])
        self.assertEqual(end[1]["rect"][:2], [700, 250])

    def test_a_character_hidden_since_start_is_shown_again_at_exit(self):
        # 96 pixels past the right edge: the start-up move hides it, and
        # going back to the initial view at exit does not bring it back.
        (character,) = self.open_mascot([(CHARACTER, (1000, 300))])
        proc = self.wine.start_program()
        self.wine.wait_window(*MAIN)
        wait_until(lambda: not self.windows([character])[0]["visible"], 10,
                   message="the cut-off character to be hidden")
        self.assertEqual(self.wine.rect(character)[:2], (1000, 300), "hidden where it stands")
        self.exit_program(proc)
        self.wait_shown([character])
        (end,) = self.windows([character])
        self.assertEqual(end["visible"], 1, end)
        self.assertEqual(end["rect"], [(W - 120) // 2, 0, (W - 120) // 2 + 120, 120])
        self.wine.screenshot(self.id().split(".", 1)[-1] + ".after-exit")


if __name__ == "__main__":
    unittest.main()
