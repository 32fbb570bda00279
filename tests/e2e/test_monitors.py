"""The real orvane.exe on two monitors: 1024 x 768 primary and 800 x 600 to
its right (a nested X server with Xinerama; no virtual desktop, no taskbar).

One page is the bounding rectangle of both, 1824 x 768, with a gap below the
second monitor (x 1024..1824, y 600..768) that no monitor shows. The default
3 x 3 pages start the view on the centre page, virtual (1824, 768); a screen
pixel (sx, sy) is the virtual pixel (1824 + sx, 768 + sy).
"""

import os
import subprocess
import time
import unittest

from harness import MONITORS, WINE, MonitorsSession, ProgramTestCase, read_region, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "..", "settings", "default_orvane.ini")
PRIMARY, SECOND = MONITORS
PAGE = (PRIMARY[0] + SECOND[0], max(PRIMARY[1], SECOND[1]))
GRID = (3, 3)
VIEW = (PAGE[0], PAGE[1])
# Edge scrolling by pages moves by the page rounded down to 8 pixels.
PAGE_STEP = PAGE[0] // 8 * 8

BACK = (0x40, 0x40, 0x40)
NORM = (0x00, 0xC0, 0x00)
ACT = (0xC0, 0x00, 0x00)
# A divider's dark side over grey 64: 80 % of it over black.
DIV_DARK = (51, 51, 51)


def bgr(rgb):
    return "%02X%02X%02X" % (rgb[2], rgb[1], rgb[0])


SETTINGS = {
    "ColorMode": "1", "DeskColor": bgr(BACK), "WindowFrames": "1", "Frame_Norm": bgr(NORM),
    "Frame_Grad": bgr(NORM), "Frame_Act": bgr(ACT), "SplitEnabled": "1", "SplitMode": "0", "VpS": "0",
}


def settings_text():
    with open(GOLDEN, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    out = []
    for line in lines:
        key = line.split("=", 1)[0]
        out.append(f"{key}={SETTINGS[key]}" if key in SETTINGS and "=" in line else line)
    return "\r\n".join(out).encode("ascii")


class MonitorsTest(ProgramTestCase):
    session_class = MonitorsSession

    def start(self, positions):
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(settings_text())
        t = self.wine.open_targets(len(positions), "--w", 240, "--h", 160)
        for hwnd, (x, y) in zip(t.hwnds, positions):
            self.wine.move(hwnd, x, y)
        self.wine.start_program()
        self.map = self.wine.wait_window("Orvane_Lader", visible=True)
        time.sleep(1.5)  # start-up's move and the first poll ticks
        self.wine.focus_x("Orvane")
        for hwnd, p in zip(t.hwnds, positions):
            self.assertEqual(self.wine.rect(hwnd)[:2], p, "start-up moved a window")
        return t

    def lefts(self, hwnds):
        return [self.wine.rect(h)[0] for h in hwnds]

    def test_the_system_reports_two_monitors(self):
        m = self.wine.metrics()
        self.assertEqual((m["monitors"], m["xvirtual"], m["yvirtual"], m["cxvirtual"], m["cyvirtual"]),
                         (2, 0, 0, PAGE[0], PAGE[1]))
        self.assertEqual((m["cxscreen"], m["cyscreen"]), PRIMARY)

    def test_a_page_move_at_the_far_right_edge_moves_windows_on_both_monitors_by_the_whole_desktop(self):
        positions = [(300, 300), (PRIMARY[0] + 200, 200)]
        t = self.start(positions)
        self.wine.mousemove(500, 300)
        self.wine.keydown("ctrl", "alt", "shift")
        try:
            self.wine.mousemove(PAGE[0] - 1, 300)
            wait_until(lambda: self.lefts(t.hwnds) != [x for x, _ in positions], 10,
                       message="a page move at the right edge of the second monitor")
            self.wine.mousemove(1500, 300)
        finally:
            self.wine.keyup("shift", "alt", "ctrl")
        # The view was on the centre column: one page right is the last one.
        expected = [(x - PAGE_STEP, y) for x, y in positions]
        wait_until(lambda: [self.wine.rect(h)[:2] for h in t.hwnds] == expected, 10,
                   message=f"both windows one page ({PAGE_STEP} px) to the left")

    def test_a_window_arriving_on_the_second_monitor_paints_itself(self):
        # On the page to the right, on its part the second monitor shows.
        arriving = (PAGE[0] + PRIMARY[0] + 200, 200)
        t = self.start([(300, 300), arriving])
        self.page_right_at_the_far_edge(t.hwnds, [(300, 300), arriving])
        l, tp, r, b = self.wine.rect(t.hwnds[1])
        self.assertEqual((l, tp), (PRIMARY[0] + 200, 200))
        time.sleep(0.5)
        shot = self.wine.screenshot(self.id().split(".", 1)[-1])
        # Its client area, inside the frame and below the caption: one colour, not
        # the black of a window moved without painting.
        rows = read_region(shot, l + 20, tp + 40, r - 20, b - 20)
        colours = {px for row in rows for px in row}
        self.assertEqual(len(colours), 1, f"the arriving window's client area: {sorted(colours)[:5]}")
        self.assertNotEqual(colours.pop(), (0, 0, 0), "the arriving window was not painted")

    def test_edge_scrolling_happens_at_the_outer_edge_and_not_between_the_monitors(self):
        t = self.start([(300, 300)])
        self.wine.mousemove(500, 300)
        self.wine.keydown("ctrl", "alt")
        try:
            # The far right edge of the second monitor scrolls, 32 px a tick.
            self.wine.mousemove(PAGE[0] - 1, 300)
            wait_until(lambda: self.lefts(t.hwnds)[0] <= 300 - 64, 10, message="edge steps to the right")
            # The primary's right edge beside the second monitor: the pointer
            # only crosses over there. Once a step under way has landed, the
            # window stays for fifteen poll ticks (under Wine without a window
            # manager the steps at an edge come every few ticks, not every one).
            self.wine.mousemove(PRIMARY[0] - 1, 300)
            time.sleep(0.5)
            there = self.lefts(t.hwnds)[0]
            time.sleep(3.0)
            self.assertEqual(self.lefts(t.hwnds)[0], there, "scrolled at the boundary between the monitors")
            self.wine.mousemove(500, 300)
        finally:
            self.wine.keyup("alt", "ctrl")
        self.assertEqual((300 - self.lefts(t.hwnds)[0]) % 32, 0)

    def page_right_at_the_far_edge(self, hwnds, positions):
        """Ctrl+Alt+Shift at the second monitor's right edge: one page right."""
        self.wine.mousemove(500, 300)
        self.wine.keydown("ctrl", "alt", "shift")
        try:
            self.wine.mousemove(PAGE[0] - 1, 300)
            wait_until(lambda: self.lefts(hwnds) != [x for x, _ in positions], 10, message="a page move to the right")
            self.wine.mousemove(500, 300)
        finally:
            self.wine.keyup("shift", "alt", "ctrl")
        expected = [(x - PAGE_STEP, y) for x, y in positions]
        wait_until(lambda: [self.wine.rect(h)[:2] for h in hwnds] == expected, 10, message="one page to the left")

    def test_exit_gathers_a_window_of_the_second_monitor_onto_the_second_monitor(self):
        # On the second monitor, then a page left of the desktop: where only
        # the primary would take it, it would come to x 1024 - 240.
        on_second = (PRIMARY[0] + 300, 200)
        t = self.start([on_second])
        self.page_right_at_the_far_edge(t.hwnds, [on_second])
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        wait_until(lambda: self.wine.rect(t.hwnds[0])[:2] == on_second, 15,
                   message=lambda: f"gathered onto the second monitor at {on_second}, now {self.wine.rect(t.hwnds[0])[:2]}")
        self.wine.screenshot(self.id().split(".", 1)[-1])

    def test_a_kill_brings_a_window_of_the_next_pages_second_monitor_back_onto_the_second_monitor(self):
        # The page to the right, on its part the second monitor shows.
        there = (PAGE[0] + PRIMARY[0] + 200, 150)
        t = self.start([there])
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        wait_until(lambda: f"owner {main['pid']}" in self.wine.program_file("orvane.journal", "utf-8").splitlines(),
                   5, message="the journal")
        r = subprocess.run([WINE, "taskkill", "/f", "/pid", str(main["pid"])], env=self.wine.env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=30)
        self.assertEqual(r.returncode, 0, r.stdout)
        back = (PRIMARY[0] + 200, 150)
        wait_until(lambda: self.wine.rect(t.hwnds[0])[:2] == back, 10,
                   message=lambda: f"the guardian to bring it onto the second monitor at {back}, now {self.wine.rect(t.hwnds[0])[:2]}")
        self.wine.screenshot(self.id().split(".", 1)[-1])

    def test_the_map_keeps_the_pages_proportions(self):
        # One page is the two monitors' bounding box: the picture is as much
        # wider than high as the grid of such pages, not the design's 4:3.
        self.start([(PRIMARY[0] + 200, 150)])
        rc, objs = self.wine.query("children", self.map["hwnd"])
        self.assertEqual(rc, 0)
        pics = [c for c in objs if c.get("class") == "OrvanePicture" and c.get("visible")]
        left, top, right, bottom = max(pics, key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))["rect"]
        w, h = right - left, bottom - top
        self.wine.screenshot("monitors.map-proportions")
        self.assertAlmostEqual(h, w * (GRID[1] * PAGE[1]) / (GRID[0] * PAGE[0]), delta=1.5)

    def test_the_map_outlines_the_monitors_inside_every_page(self):
        second = (PRIMARY[0] + 200, 150)
        self.start([second])
        rc, objs = self.wine.query("children", self.map["hwnd"])
        self.assertEqual(rc, 0)
        pics = [c for c in objs if c.get("class") == "OrvanePicture" and c.get("visible")]
        left, top, right, bottom = max(pics, key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))["rect"]
        w, h = right - left, bottom - top

        def map_x(vx):
            return round(w * vx / (GRID[0] * PAGE[0]))

        def map_y(vy):
            return round(h * vy / (GRID[1] * PAGE[1]))

        shot = self.wine.screenshot(self.id().split(".", 1)[-1])
        rows = read_region(shot, left, top, right, bottom)

        def near(x, y):
            return [rows[y + dy][x + dx] for dx in (-1, 0, 1) for dy in (-1, 0, 1)]

        for col in range(GRID[0]):
            for row in range(GRID[1]):
                px, py = col * PAGE[0], row * PAGE[1]
                with self.subTest(page=(col, row)):
                    # The boundary between the monitors, across the page's height.
                    x = map_x(px + PRIMARY[0])
                    for vy in (py + 100, py + 500, py + 700):
                        self.assertIn(DIV_DARK, near(x, map_y(vy)), f"no monitor boundary at map ({x}, {map_y(vy)})")
                    # The second monitor's bottom edge, over the gap only.
                    y = map_y(py + SECOND[1])
                    self.assertIn(DIV_DARK, near(map_x(px + PRIMARY[0] + 500), y))
                    self.assertNotIn(DIV_DARK, near(map_x(px + 500), y), "an outline across the primary")
        # The window on the second monitor, marked in the same transform.
        l, tp = VIEW[0] + second[0], VIEW[1] + second[1]
        self.assertIn(rows[map_y(tp + 80)][map_x(l + 120)], (NORM, ACT), "the window's mark")

    def test_a_press_inside_the_view_frame_over_the_second_monitor_drags_the_view(self):
        # On the primary, clear of the press over the second monitor.
        t = self.start([(100, 100)])
        rc, objs = self.wine.query("children", self.map["hwnd"])
        self.assertEqual(rc, 0)
        pics = [c for c in objs if c.get("class") == "OrvanePicture" and c.get("visible")]
        left, top, right, bottom = max(pics, key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))["rect"]
        per_x, per_y = GRID[0] * PAGE[0] / (right - left), GRID[1] * PAGE[1] / (bottom - top)
        time.sleep(1.0)
        # Screen (1400, 300): on the second monitor, inside the frame, far from its edges.
        px, py = round((VIEW[0] + 1400) / per_x), round((VIEW[1] + 300) / per_y)
        dx, dy = -20, 10  # map pixels: the view goes left and down
        self.wine.mousemove(left + px, top + py)
        self.wine.xdotool("mousedown", 1)
        try:
            for step in range(1, 9):
                self.wine.mousemove(left + px + dx * step // 8, top + py + dy * step // 8)
                time.sleep(0.05)
        finally:
            self.wine.xdotool("mouseup", 1)
        # The view by the pointer's travel: the window by the opposite amount,
        # within the 8-pixel grain and a map pixel's worth.
        want = (100 - dx * per_x, 100 - dy * per_y)

        def near():
            x, y = self.wine.rect(t.hwnds[0])[:2]
            return abs(x - want[0]) <= per_x + 8 and abs(y - want[1]) <= per_y + 8
        wait_until(near, 10, message=lambda: f"the window near {want}, now {self.wine.rect(t.hwnds[0])[:2]}")
        self.wine.screenshot(self.id().split(".", 1)[-1])


if __name__ == "__main__":
    unittest.main()
