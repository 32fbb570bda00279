"""How the monitors share the pages, in the real orvane.exe on two monitors:
1024 x 768 primary and 800 x 600 to its right (see test_monitors.py). One
page is their bounding box, 1824 x 768; 3 x 3 pages, the view on the centre.
"""

import os
import time
import unittest

from harness import MONITORS, MonitorsSession, ProgramTestCase, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "..", "settings", "default_orvane.ini")
PRIMARY, SECOND = MONITORS
PAGE = (PRIMARY[0] + SECOND[0], max(PRIMARY[1], SECOND[1]))


def settings_text(settings):
    with open(GOLDEN, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    out = []
    for line in lines:
        key = line.split("=", 1)[0]
        out.append(f"{key}={settings[key]}" if key in settings and "=" in line else line)
    return "\r\n".join(out).encode("ascii")


class MonitorPagesTest(ProgramTestCase):
    session_class = MonitorsSession

    def start(self, settings, positions):
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(settings_text(settings))
        t = self.wine.open_targets(len(positions), "--w", 240, "--h", 160)
        for hwnd, (x, y) in zip(t.hwnds, positions):
            self.wine.move(hwnd, x, y)
        self.wine.start_program()
        self.wine.wait_window("Orvane_Lader", visible=True)
        time.sleep(1.5)  # start-up's move and the first poll ticks
        self.wine.focus_x("Orvane")
        self.assertEqual(self.places(t.hwnds), positions, "start-up moved a window")
        return t

    def page_right(self, pointer):
        """Ctrl+Alt+Shift+Right with the pointer at `pointer` (screen pixels)."""
        self.wine.mousemove(*pointer)
        time.sleep(0.3)
        self.wine.keydown("ctrl", "alt", "shift")
        try:
            self.wine.xdotool("key", "Right")
        finally:
            self.wine.keyup("shift", "alt", "ctrl")

    def places(self, hwnds):
        return [tuple(self.wine.rect(h)[:2]) for h in hwnds]

    def test_a_held_second_monitor_keeps_its_windows_through_a_page_move(self):
        on_primary, on_second = (300, 300), (PRIMARY[0] + 200, 200)
        t = self.start({"MonitorPages": "2", "HeldMonitors": "2"}, [on_primary, on_second])
        self.page_right((500, 300))
        wait_until(lambda: self.places(t.hwnds)[0] == (on_primary[0] - PAGE[0], on_primary[1]), 10,
                   message=lambda: f"the primary's window one desktop to the left, now {self.places(t.hwnds)}")
        time.sleep(1.0)
        self.assertEqual(self.places(t.hwnds)[1], on_second, "the held monitor's window moved")
        self.wine.screenshot(self.id().split(".", 1)[-1])

    def test_each_monitor_its_own_pages_the_keys_move_the_pointers_monitor_by_the_whole_desktop(self):
        on_primary, on_second = (300, 300), (PRIMARY[0] + 200, 200)
        t = self.start({"MonitorPages": "1"}, [on_primary, on_second])
        # The pointer on the second monitor: only its window goes, by the
        # whole desktop's width (not the second monitor's 800).
        self.page_right((PRIMARY[0] + 400, 300))
        wait_until(lambda: self.places(t.hwnds)[1] == (on_second[0] - PAGE[0], on_second[1]), 10,
                   message=lambda: f"the second monitor's window one desktop to the left, now {self.places(t.hwnds)}")
        time.sleep(1.0)
        self.assertEqual(self.places(t.hwnds)[0], on_primary, "the primary's window moved")
        # On the primary: only the primary's.
        self.page_right((500, 300))
        wait_until(lambda: self.places(t.hwnds)[0] == (on_primary[0] - PAGE[0], on_primary[1]), 10,
                   message=lambda: f"the primary's window one desktop to the left, now {self.places(t.hwnds)}")
        time.sleep(1.0)
        self.assertEqual(self.places(t.hwnds)[1], (on_second[0] - PAGE[0], on_second[1]),
                         "the second monitor's window moved again")
        self.wine.screenshot(self.id().split(".", 1)[-1])
        # The exit brings each back onto its own monitor.
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        wait_until(lambda: self.places(t.hwnds) == [on_primary, on_second], 15,
                   message=lambda: f"both back on their monitors, now {self.places(t.hwnds)}")


if __name__ == "__main__":
    unittest.main()
