"""Ctrl+Alt+Win with a direction key: the view moves a page and the active
window of another program goes along, at the same place on the screen,
still the foreground window.

Screen 1024 x 768 with the default 3 x 3 pages: the view starts at virtual
(1024, 768). One helper window on the view's page, one on the page to the
right.
"""

import time
import unittest

from harness import ProgramTestCase, wait_until

MAIN = ("OrvaneMain", "Orvane")
VK_LWIN = 0x5B


class CarryTest(ProgramTestCase):
    def start(self):
        self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1)  # start-up's move and the first poll ticks

    def setup_pages(self, activation):
        """Helper windows at (300, 300) and (1124, 300); the first one, or
        notepad opened on the view's page, is active."""
        t = self.wine.open_targets(2, "--x", 300, "--y", 300)
        self.wine.move(t.hwnds[1], 1124, 300)
        self.start()
        if activation == "click":
            active = t.hwnds[0]
            left, top, right, _ = self.wine.rect(active)
            self.wine.click((left + right) // 2, top + 10)
        else:
            proc = self.wine.spawn(["notepad.exe"], "notepad")
            self.addCleanup(lambda: proc.poll() is None and proc.kill())
            active = self.wine.wait_window("Notepad", visible=True, timeout=30)["hwnd"]
        wait_until(lambda: self.fg() == active, 10, message=f"{active} to become the foreground window")
        time.sleep(1)  # a poll tick has seen it: it takes part in page moves
        return t, active

    def carry_chord(self, speed):
        if speed == "fast":
            self.wine.xdotool("key", "--delay", "20", "ctrl+alt+super+Right")
            return
        self.wine.keydown("ctrl", "alt", "super")
        try:
            time.sleep(0.6)  # the tile comes forward
            self.wine.keydown("Right")
            time.sleep(0.3)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup("super", "alt", "ctrl")

    def carried(self, activation, speed):
        t, active = self.setup_pages(activation)
        others = [h for h in t.hwnds if h != active]
        place = self.wine.rect(active)
        starts = [self.wine.rect(h)[:2] for h in others]
        self.carry_chord(speed)
        expected = [(x - 1024, y) for x, y in starts]
        try:
            wait_until(lambda: [self.wine.rect(h)[:2] for h in others] == expected, 10,
                       message="the other windows one page to the left")
        except AssertionError as e:
            got = [self.wine.rect(h)[:2] for h in others]
            raise AssertionError(f"{e}: expected {expected}, got {got}") from None
        time.sleep(0.8)  # the key watch and a couple of ticks after the keys went up
        self.assertEqual([self.wine.rect(h)[:2] for h in others], expected, "moved once")
        self.assertEqual(self.wine.rect(active), place, "the carried window left its place on the screen")
        self.assertEqual(self.fg(), active, "the carried window lost the foreground")
        self.wine.screenshot(f"carry-{activation}-{speed}")
        return t, active

    def test_super_reaches_wine_as_the_left_win_key(self):
        self.wine.keydown("super")
        try:
            rc, objs = self.wine.query("keystate", VK_LWIN)
            self.assertEqual(rc, 0)
            self.assertEqual(objs[0]["down"], 1, "xdotool's super is not VK_LWIN under Wine")
        finally:
            self.wine.keyup("super")

    def test_fast_carry_chord_after_a_click(self):
        self.carried("click", "fast")

    def test_slow_carry_chord_after_a_click(self):
        self.carried("click", "slow")

    def test_fast_carry_chord_after_the_programs_own_activation(self):
        self.carried("own", "fast")

    def test_typing_after_a_carry_reaches_the_carried_window(self):
        _, pad = self.carried("own", "fast")
        self.wine.xdotool("type", "--delay", "60", "abc")
        time.sleep(0.5)
        rc, objs = self.wine.query("gettext-child", pad, "Edit")
        self.assertEqual(rc, 0)
        self.assertEqual(objs[0]["text"], "abc", "the letters went elsewhere")


if __name__ == "__main__":
    unittest.main()
