"""Real input to the real orvane.exe: keys and pointer from xdotool.

The poll tick runs every 200 ms, so modifiers are held well beyond one tick.
Screen 1024 x 768 with the default 3 x 3 pages: the view starts at virtual
(1024, 768), scroll range 0..2048 by 0..1536.
"""

import time
import unittest

from harness import ProgramTestCase, wait_until

MAIN = ("OrvaneMain", "Orvane")
DEBUG_TITLE = "orvaneinternal"


class InputTest(ProgramTestCase):
    # ---- helpers

    def start(self):
        proc = self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1)  # start-up's move and the first poll ticks
        return proc

    def activate(self, hwnd):
        """Clicks a window's caption, as a user picks the window to work in."""
        left, top, right, _ = self.wine.rect(hwnd)
        self.wine.click((left + right) // 2, top + 10)
        wait_until(lambda: self.fg() == hwnd, 5, message=f"{hwnd} to become the foreground window")

    def child_text(self, parent, cls):
        """The live text of the parent's first child of that class (the debug
        log, the command channel: EDIT children)."""
        rc, objs = self.wine.query("gettext-child", parent, cls)
        if rc != 0 or not objs:
            raise AssertionError(f"no text of the {cls} child of {parent}: {objs!r}")
        return objs[0]["text"]

    def press_hotkey(self, key, *extra_mods):
        """Holds Ctrl+Alt (+extra) like a user, a few poll ticks: the keyboard
        stays where it is; then `key` goes down for 300 ms, less than the
        0.7 s after which a held key repeats."""
        mods = ["ctrl", "alt", *extra_mods]
        before = self.fg()
        try:
            self.hold_modifiers_a_while(*mods)
            self.assertEqual(self.fg(), before, "holding the modifiers moved the keyboard")
            self.wine.keydown(key)
            time.sleep(0.3)
            self.wine.keyup(key)
        finally:
            self.wine.keyup(*reversed(mods))

    def lefts(self, hwnds):
        return [self.wine.rect(h)[0] for h in hwnds]

    def wait_positions(self, hwnds, expected, what, timeout=10):
        try:
            wait_until(lambda: [self.wine.rect(h)[:2] for h in hwnds] == expected, timeout,
                       message=what)
        except AssertionError as e:
            got = [self.wine.rect(h)[:2] for h in hwnds]
            raise AssertionError(f"{e}: expected {expected}, got {got}") from None

    def open_notepad(self):
        proc = self.wine.spawn(["notepad.exe"], "notepad")
        w = self.wine.wait_window("Notepad", visible=True, timeout=30)
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        return w["hwnd"]

    def covered(self, hwnd, x, y):
        """Whether a visible window above `hwnd` in z-order holds the point."""
        for w in self.wine.list_windows():
            if w["hwnd"] == hwnd:
                return False
            left, top, right, bottom = w["rect"]
            if w["visible"] and left <= x < right and top <= y < bottom:
                return True
        return False

    def debug_log(self):
        """Opens the debug window with Shift+D on the icon window; its log text."""
        left, top, right, bottom = self.wine.rect(self.main)
        x, y = (left + right) // 2, (top + bottom) // 2
        if self.covered(self.main, x, y):
            # Not the behaviour under test: bring the icon window above
            # whatever lies on it, so that the user's click can reach it.
            self.wine.query("setfg", self.main)
            wait_until(lambda: self.fg() == self.main, 5, message="the icon window raised")
        tile = [c["hwnd"] for c in self.wine.query("children", self.main)[1]
                if c["visible"] and c["rect"][0] <= x < c["rect"][2] and c["rect"][1] <= y < c["rect"][3]]
        self.wine.click(x, y)
        wait_until(lambda: self.fg() == self.main, 5, message="the icon window to take a click")
        # The key goes where the keyboard is: wait for the click to give it to the tile.
        wait_until(lambda: self.wine.query("focus", self.main)[1][0]["focus"] in tile, 5,
                   message=f"the keyboard on the tile {tile}")
        self.wine.press_with("shift", "d")
        try:
            deb = self.wine.wait_window(title=DEBUG_TITLE, visible=True, timeout=20)
        except AssertionError:
            deb = None
        self.assertIsNotNone(deb, "Shift+D on the icon window opened no debug window")
        self.assertEqual(deb["exe"].lower(), "orvane.exe")
        return self.child_text(deb["hwnd"], "Edit")

    # ---- tests

    def test_arrow_hotkeys_move_other_programs_windows_by_32_pixels_and_by_a_page(self):
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        pad = self.open_notepad()
        self.wine.move(pad, 500, 200)
        self.start()
        self.activate(t.hwnds[0])  # a foreign window active, as when a user works
        windows = [t.hwnds[0], pad]
        start = self.lefts(windows)

        self.press_hotkey("Right")  # view 1024 -> 1056
        wait_until(lambda: self.lefts(windows) == [x - 32 for x in start], 10,
                   message=f"both windows 32 px to the left of {start}")
        self.press_hotkey("Left", "shift")  # one page: view 1056 -> 32
        wait_until(lambda: self.lefts(windows) == [x - 32 + 1024 for x in start], 10,
                   message="both windows one page to the right")
        self.assertEqual([self.wine.rect(h)[1] for h in windows], [300, 200], "rows moved")

    def page_keys_setup(self, activation):
        """A target window on the view's page and one on the page to the
        right; the one in sight active, picked by a click or by its own
        program (notepad, which takes the foreground as it opens)."""
        t = self.wine.open_targets(2, "--x", 300, "--y", 300)
        self.wine.move(t.hwnds[1], 1124, 300)
        self.start()
        if activation == "click":
            active = t.hwnds[0]
            self.activate(active)
        else:
            active = self.open_notepad()
            wait_until(lambda: self.fg() == active, 10, message="notepad to take the foreground itself")
            # A window opened a moment ago joins the page moves once a poll
            # tick has seen it.
            time.sleep(1)
        return t, active

    def chord_slow(self):
        """Ctrl+Alt+Shift together, a pause, then Right."""
        self.wine.keydown("ctrl", "alt", "shift")
        try:
            time.sleep(0.6)
            self.wine.keydown("Right")
            time.sleep(0.5)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup("shift", "alt", "ctrl")

    def chord_fast(self):
        self.wine.xdotool("key", "--delay", "20", "ctrl+alt+shift+Right")

    def page_chord(self, activation, speed):
        t, active = self.page_keys_setup(activation)
        start = self.lefts(t.hwnds)
        (self.chord_slow if speed == "slow" else self.chord_fast)()
        self.wait_positions(t.hwnds, [(x - 1024, 300) for x in start],
                            f"one page to the right ({speed} chord after {activation})")
        time.sleep(0.6)
        self.assertEqual(self.lefts(t.hwnds), [x - 1024 for x in start], "moved once")
        # The keyboard is with the window that came into sight.
        try:
            wait_until(lambda: self.fg() == t.hwnds[1], 5, message="the window in sight to get the keyboard")
        except AssertionError:
            fg = self.fg()
            info = [w for w in self.wine.list_windows() if w["hwnd"] == fg]
            raise AssertionError(f"foreground {fg} {info}, expected {t.hwnds[1]}") from None
        self.wine.screenshot(f"page-chord-{activation}-{speed}")
        return t, start

    def test_slow_page_chord_after_a_click(self):
        self.page_chord("click", "slow")

    def test_slow_page_chord_after_the_programs_own_activation(self):
        self.page_chord("own", "slow")

    def test_fast_page_chord_after_a_click(self):
        self.page_chord("click", "fast")

    def test_fast_page_chord_after_the_programs_own_activation(self):
        self.page_chord("own", "fast")

    def test_letters_typed_after_a_page_chord_reach_the_window_in_sight(self):
        t, start = self.page_chord("click", "fast")
        self.wine.xdotool("type", "--delay", "60", "xpg")
        time.sleep(1)
        self.assertNotEqual(self.wine.find_windows(*MAIN), [], "a plain x ended the program")
        self.assertEqual(self.lefts(t.hwnds), [x - 1024 for x in start], "letters moved the view")
        self.assertEqual(self.fg(), t.hwnds[1])

    def test_held_arrow_repeats_after_the_delay(self):
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        self.start()
        self.activate(t.hwnds[0])
        self.wine.keydown("ctrl", "alt")
        try:
            self.wine.keydown("Right")
            time.sleep(2.0)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup("alt", "ctrl")
        time.sleep(0.5)
        moved = 300 - self.wine.rect(t.hwnds[0])[0]
        # One step at the press, then one a tick from 0.7 s on: about 7 more.
        self.assertEqual(moved % 32, 0)
        self.assertGreaterEqual(moved // 32, 4, f"moved {moved} px in 2 s")
        self.assertLessEqual(moved // 32, 10, f"moved {moved} px in 2 s")

    def test_jump_key_moves_the_view_to_its_page(self):
        # Jump key 1 (code "1", the default) to the top-left page.
        self.write_ini("JumpKey1=1,1")
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        self.start()
        self.press_hotkey("1")
        # View (1024, 768) -> (0, 0): windows move by one page right and down.
        self.wait_positions(t.hwnds, [(1324, 1068)], "the jump to page (1, 1)")

    def test_exit_key_ends_the_program_with_every_window_on_the_visible_page(self):
        t = self.wine.open_targets(3)
        for hwnd, (x, y) in zip(t.hwnds, [(300, 300), (1100, 100), (-900, -500)]):
            self.wine.move(hwnd, x, y)
        proc = self.start()
        self.press_hotkey("Right", "shift")  # view 1024 -> 2048
        self.wait_positions(t.hwnds, [(-724, 300), (76, 100), (-1924, -500)], "the page move")

        self.press_hotkey("x")
        proc.wait(20)
        self.assertEqual(self.wine.find_windows(*MAIN), [], "the main window is gone")
        # Back to the initial view, then the gathering: each window keeps its
        # place within its page.
        self.wait_positions(t.hwnds, [(300, 300), (76, 100), (124, 268)], "the windows gathered")

    def test_pointer_at_the_right_edge_with_ctrl_alt_scrolls_by_32_pixels_a_tick(self):
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        self.start()
        self.wine.mousemove(512, 384)
        self.wine.keydown("ctrl", "alt")
        try:
            self.wine.mousemove(1023, 384)
            wait_until(lambda: self.lefts(t.hwnds)[0] <= 300 - 64, 10,
                       message="two edge steps to the right")
            self.wine.mousemove(512, 384)
        finally:
            self.wine.keyup("alt", "ctrl")
        time.sleep(0.6)
        moved = 300 - self.lefts(t.hwnds)[0]
        time.sleep(0.6)
        self.assertEqual(300 - self.lefts(t.hwnds)[0], moved, "scrolling went on off the edge")
        self.assertEqual(moved % 32, 0, f"moved {moved} px: not in 32 px steps")
        self.assertLess(moved, 1024, "edge steps without Shift are not pages")
        self.assertEqual(self.wine.rect(t.hwnds[0])[1], 300)

    def test_shift_d_on_the_icon_window_opens_the_debug_log(self):
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        self.start()
        self.activate(t.hwnds[0])
        # The program polls every 200 ms and shows nothing outside when it
        # sees an activation: give it several ticks, even on a loaded machine.
        time.sleep(1.5)
        log = self.debug_log()
        lines = log.splitlines()
        helper = int(t.hwnds[0], 16)
        for wanted in (f"activated:{helper}/OrvTestWindow", "NewWindow OrvTestWindow",
                       "screenmove:1024,768 -> 1024,768 :0,0\\"):
            with self.subTest(line=wanted):
                self.assertTrue(any(line[:2].isdigit() and line[9:] == wanted for line in lines),
                                f"no log line {wanted!r} in:\n{log}")

    def test_command_channel_d_brings_the_icon_window_forward_only_with_ctrl_alt_held(self):
        # A slow poll tick: whatever comes forward now is the channel's doing.
        self.write_ini("Interval=5000")
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        self.start()
        helper = t.hwnds[0]
        self.activate(helper)

        rc, _ = self.wine.query("settext-child", self.main, "Edit", "d")
        self.assertEqual(rc, 0)
        self.assertEqual(self.fg(), helper, "'d' without the modifiers must do nothing")
        self.assertEqual(self.child_text(self.main, "Edit"), "", "the channel is emptied")

        self.wine.keydown("ctrl", "alt")
        try:
            wait_until(lambda: all(self.wine.query("keystate", vk)[1][0]["down"] for vk in (0x11, 0x12)), 5,
                       message="Ctrl+Alt to be held")

            # Under Wine the foreground window's process takes the key events
            # in a moment after the system reports the keys held, and a
            # foreground change made before that is undone: send the command
            # again until it sticks, as a caller of the channel may. The 5 s
            # poll tick is not due meanwhile, so the channel does it.
            def sent_and_forward():
                rc, _ = self.wine.query("settext-child", self.main, "Edit", "d")
                self.assertEqual(rc, 0)
                deadline = time.monotonic() + 0.3
                while self.fg() != self.main:
                    if time.monotonic() > deadline:
                        return False
                    time.sleep(0.05)
                return True

            wait_until(sent_and_forward, 4, message="the icon window to come forward")
        finally:
            self.wine.keyup("alt", "ctrl")
        self.assertEqual(self.child_text(self.main, "Edit"), "")


if __name__ == "__main__":
    unittest.main()
