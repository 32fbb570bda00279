"""Keys as users type them, under Wine: the program's keys are system
hotkeys, so every other key typed with Ctrl+Alt reaches the window that has
the keyboard, fast or slowly; page chords with snapping on move one page
each; and a window picked on the map is in sight with the keyboard.

Screen 1024 x 768, 3 x 3 pages: the view starts on the centre page, virtual
(1024, 768). The target windows report each key they get (orvtest
--report-keys): notepad shows nothing for Ctrl+Alt+Q on the US layout, so its
text cannot tell a key that arrived from one that was swallowed.
"""

import json
import os
import time
import unittest

from harness import ProgramTestCase, wait_until
from test_map import HELPERS, VIEW, settings_text

MAIN = ("OrvaneMain", "Orvane")
PAGE = 1024
VK_Q, VK_9, VK_A, VK_B, VK_C = 0x51, 0x39, 0x41, 0x42, 0x43
CTRL_ALT = 6


class KeysTest(ProgramTestCase):
    def start(self):
        self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1)  # start-up's move and the first poll ticks

    def activate(self, hwnd):
        """Clicks a window's caption, as a user picks the window to work in."""
        left, top, right, _ = self.wine.rect(hwnd)
        self.wine.click((left + right) // 2, top + 10)
        wait_until(lambda: self.fg() == hwnd, 5, message=f"{hwnd} to become the foreground window")

    def keys_of(self, target, hwnd):
        """(virtual-key code, modifiers) of every key the window got so far."""
        got = []
        for line in list(target.out.history):
            try:
                o = json.loads(line)
            except ValueError:
                continue
            if o.get("event") == "key" and o.get("hwnd") == hwnd:
                got.append((o["vk"], o["mods"]))
        return got

    def wait_key(self, target, hwnd, key, what):
        wait_until(lambda: key in self.keys_of(target, hwnd), 5,
                   message=lambda: f"{what} to reach the window; it got {self.keys_of(target, hwnd)}")

    def test_unused_keys_with_ctrl_alt_reach_the_window_typed_fast_and_slowly(self):
        t = self.wine.open_targets(1, "--x", 300, "--y", 300, "--report-keys")
        w = t.hwnds[0]
        self.start()
        self.activate(w)
        at = self.wine.rect(w)
        # Fast: one chord of some 60 ms, long before a poll tick.
        self.wine.xdotool("key", "--delay", "20", "ctrl+alt+q")
        self.wait_key(t, w, (VK_Q, CTRL_ALT), "Ctrl+Alt+Q typed fast")
        # Ctrl+Alt+9: a jump key with no page set.
        self.wine.xdotool("key", "--delay", "20", "ctrl+alt+9")
        self.wait_key(t, w, (VK_9, CTRL_ALT), "Ctrl+Alt+9 typed fast")
        # Slowly, as most people type: Ctrl+Alt first, a pause of some poll
        # ticks, then the key.
        before = len(self.keys_of(t, w))
        self.wine.keydown("ctrl", "alt")
        try:
            time.sleep(0.8)
            self.assertEqual(self.fg(), w, "holding Ctrl+Alt took the keyboard away")
            self.wine.keydown("q")
            time.sleep(0.1)
            self.wine.keyup("q")
            time.sleep(0.3)
        finally:
            self.wine.keyup("alt", "ctrl")
        wait_until(lambda: self.keys_of(t, w)[before:].count((VK_Q, CTRL_ALT)) == 1, 5,
                   message=lambda: f"Ctrl+Alt+Q typed slowly to reach the window; "
                                   f"it got {self.keys_of(t, w)[before:]}")
        self.assertEqual(self.fg(), w)
        self.assertEqual(self.wine.rect(w), at, "the view moved")
        self.wine.screenshot("keys.unused-keys")

    def test_fast_chords_with_snapping_move_one_page_each(self):
        self.write_ini("MapMoveSnap=1")
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        w = t.hwnds[0]
        self.start()
        self.activate(w)
        offset = 0
        for arrow, step in [("Right", 1), ("Left", -1), ("Right", 1), ("Left", -1), ("Left", -1), ("Right", 1)]:
            self.wine.keydown("ctrl", "alt")
            self.wine.xdotool("key", arrow)
            self.wine.keyup("alt", "ctrl")
            offset += step
            time.sleep(0.35)  # the next chord while this move may still run
        wait_until(lambda: self.wine.rect(w)[:2] == (300 - offset * PAGE, 300), 10,
                   message=lambda: f"the view {offset} pages from the centre (window at {self.wine.rect(w)[:2]})")
        # The modifiers held through a quick run of arrows: one page each.
        self.wine.keydown("ctrl", "alt")
        try:
            for arrow in ("Right", "Left", "Right"):
                self.wine.xdotool("key", arrow)
                time.sleep(0.15)
        finally:
            self.wine.keyup("alt", "ctrl")
        offset += 1
        wait_until(lambda: self.wine.rect(w)[:2] == (300 - offset * PAGE, 300), 10,
                   message=lambda: f"the view {offset} pages from the centre (window at {self.wine.rect(w)[:2]})")
        time.sleep(1.0)
        self.assertEqual(self.wine.rect(w)[:2], (300 - offset * PAGE, 300), "the view moved again")
        self.wine.screenshot("keys.snapped-chords")

    def test_ctrl_alt_b_goes_back_to_the_page_before_and_again_returns(self):
        self.write_ini("MapMoveSnap=1")
        t = self.wine.open_targets(1, "--x", 300, "--y", 300)
        w = t.hwnds[0]
        self.start()
        self.activate(w)

        def chord(key):
            # As a user types it: the modifiers first, held a while.
            self.wine.keydown("ctrl", "alt")
            try:
                time.sleep(0.3)
                self.wine.keydown(key)
                time.sleep(0.1)
                self.wine.keyup(key)
                time.sleep(0.2)
            finally:
                self.wine.keyup("alt", "ctrl")

        chord("Down")
        wait_until(lambda: self.wine.rect(w)[1] == 300 - 768, 10, message="Ctrl+Alt+Down to move one page down")
        chord("Right")
        wait_until(lambda: self.wine.rect(w)[:2] == (300 - PAGE, 300 - 768), 10,
                   message="Ctrl+Alt+Right to move one page right")
        chord("b")
        wait_until(lambda: self.wine.rect(w)[:2] == (300, 300 - 768), 10,
                   message=lambda: f"Ctrl+Alt+B to go back to the page before (window at {self.wine.rect(w)[:2]})")
        self.wine.screenshot("keys.back")
        chord("b")
        wait_until(lambda: self.wine.rect(w)[:2] == (300 - PAGE, 300 - 768), 10,
                   message=lambda: f"Ctrl+Alt+B again to return (window at {self.wine.rect(w)[:2]})")

    def test_a_click_on_a_mark_brings_its_window_into_sight_with_the_keyboard(self):
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(settings_text())
        t = self.wine.open_targets(len(HELPERS), "--w", 300, "--h", 200, "--report-keys")
        for hwnd, (l, top, r, b) in zip(t.hwnds, HELPERS):
            self.wine.move(hwnd, l, top, r - l, b - top)
        self.start()
        lader = self.wine.wait_window("Orvane_Lader", visible=True)
        self.activate(t.hwnds[0])
        rc, children = self.wine.query("children", lader["hwnd"])
        self.assertEqual(rc, 0)
        pics = [c for c in children if c.get("class") == "OrvanePicture" and c.get("visible")]
        pic = max(pics, key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))
        left, top, right, _ = pic["rect"]
        self.assertEqual(right - left, 192)  # 16 virtual pixels per map pixel
        # The mark of the helper on the page to the right.
        l, tp, r, b = HELPERS[1]
        other = t.hwnds[1]
        x = left + (VIEW[0] + (l + r) // 2) // 16
        y = top + (VIEW[1] + (tp + b) // 2) // 16
        self.wine.click(x, y)

        def in_sight():
            wl, wt, wr, wb = self.wine.rect(other)
            return 0 <= wl and wr <= 1024 and 0 <= wt and wb <= 768
        wait_until(in_sight, 5, message=lambda: f"the clicked window in sight (at {self.wine.rect(other)})")
        wait_until(lambda: self.fg() == other, 5, message="the clicked window to have the keyboard")
        self.wine.xdotool("type", "--delay", "60", "abc")
        wait_until(lambda: [k for k, _ in self.keys_of(t, other)][-3:] == [VK_A, VK_B, VK_C], 5,
                   message=lambda: f"the letters to reach the clicked window; it got {self.keys_of(t, other)}")
        self.assertEqual(self.fg(), other, "the clicked window keeps the foreground")
        self.assertTrue(in_sight(), "still in sight")
        self.wine.screenshot("keys.mark-clicked")


if __name__ == "__main__":
    unittest.main()

