"""The map window of the real orvane.exe: what it draws and its move buttons.

Screen 1024 x 768, 3 x 3 pages, the view on the centre page, virtual
(1024, 768). A point at screen pixel (sx, sy) is drawn at map pixel
(W * (1024 + sx) / 3072, H * (768 + sy) / 2304) of a W x H map picture.
"""

import os
import time
import unittest

from harness import ProgramTestCase, read_region, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "..", "settings", "default_orvane.ini")
PAGE = (1024, 768)
GRID = (3, 3)
VIEW = (1024, 768)

# Settings colours are written blue, green, red; screenshots read red, green, blue.
BACK = (0x40, 0x40, 0x40)
NORM = (0x00, 0xC0, 0x00)
ACT = (0xC0, 0x00, 0x00)
FRAME = (0xFF, 0xFF, 0x00)
LIGHT = (0xFF, 0xFF, 0xFF)
SHADOW = (0x00, 0x00, 0x00)
# Dividers over grey 64: light 70 % of it over white (121.3), dark 80 % of it over black (51.2).
DIV_LIGHT = (121, 121, 121)
DIV_DARK = (51, 51, 51)


def bgr(rgb):
    return "%02X%02X%02X" % (rgb[2], rgb[1], rgb[0])


SETTINGS = {
    "ColorMode": "1", "DeskColor": bgr(BACK), "WindowFrames": "1", "FrameColor": bgr(FRAME),
    "Frame_Norm": bgr(NORM), "Frame_Grad": bgr(NORM), "Frame_Act": bgr(ACT),
    "Frame_Light": bgr(LIGHT), "Frame_Shadow": bgr(SHADOW), "SplitEnabled": "1", "SplitMode": "0",
    # The map stays put for the pictures.
    "VpS": "0",
}

# Helper windows (screen pixels): one on the visible page, one on the page to
# its right. Clear of the map in the top-left corner: Wine paints an active
# window over a topmost one of another process although the z-order is right.
HELPERS = [(300, 250, 600, 450), (1100, 200, 1400, 400)]


def settings_text(overrides=None):
    values = {**SETTINGS, **(overrides or {})}
    with open(GOLDEN, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    out = []
    for line in lines:
        key = line.split("=", 1)[0]
        out.append(f"{key}={values[key]}" if key in values and "=" in line else line)
    return "\r\n".join(out).encode("ascii")


def round_even(v):
    return round(v)  # Python rounds halves to the even neighbour


class MapTest(ProgramTestCase):
    def start(self, dpi=96, helpers=HELPERS, settings=None, activate=True, target_options=()):
        if dpi != 96:
            r = self.wine.spawn(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                                 "REG_DWORD", "/d", str(dpi), "/f"], "reg-dpi")
            r.wait(60)
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(settings_text(settings))
        if helpers:
            buttons = {b["hwnd"] for b in self.taskbar_buttons()}
            # Opened first, so that the program's first table holds them.
            self.targets = self.wine.open_targets(len(helpers), "--w", 300, "--h", 200, *target_options)

            # The taskbar adds a button at its end for each window shown, in turn.
            def helper_buttons():
                new = [b for b in self.taskbar_buttons() if b["hwnd"] not in buttons]
                return new if len(new) == len(helpers) else None
            self.helper_buttons = wait_until(helper_buttons, 10, message="the helpers' taskbar buttons")
            for hwnd, (l, t, r, b) in zip(self.targets.hwnds, helpers):
                self.wine.move(hwnd, l, t, r - l, b - t)
        self.wine.start_program()
        self.map = self.wine.wait_window("Orvane_Lader", visible=True)
        # The start-up show unrolls the map: wait for its full height (2505 twips).
        full = int(2505 * dpi / 1440)
        wait_until(lambda: self.wine.rect(self.map["hwnd"])[3] - self.wine.rect(self.map["hwnd"])[1] >= full
                   and not self.animating(), 10, message="the map at its full size")
        if not helpers or not activate:
            return
        # The helper on the visible page is the active window.
        self.wine.query("setfg", self.targets.hwnds[0])
        wait_until(lambda: self.wine.query("fg")[1][0].get("hwnd") == self.targets.hwnds[0], 5,
                   message="the first helper to become the foreground window")

    def animating(self):
        first = self.wine.rect(self.map["hwnd"])
        time.sleep(0.1)
        return self.wine.rect(self.map["hwnd"]) != first

    def children(self):
        rc, objs = self.wine.query("children", self.map["hwnd"])
        self.assertEqual(rc, 0)
        return [c for c in objs if c.get("class") == "OrvanePicture" and c.get("visible")]

    def picture(self):
        """The map picture: the largest picture box of the map window (screen rect)."""
        return max(self.children(), key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))

    def right_button(self):
        """cmdLR(1): the wide button along the bottom, right of the middle."""
        pics = self.children()
        bottom = max(c["rect"][1] for c in pics)
        row = sorted((c for c in pics if c["rect"][1] == bottom), key=lambda c: c["rect"][0])
        self.assertEqual(len(row), 3, f"three buttons along the bottom: {row!r}")
        return row[1]["rect"], row[2]["rect"]  # right button, reset button

    def check_map(self, shot, pic, helpers=HELPERS):
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top
        rows = read_region(shot, left, top, right, bottom)

        def px(x, y):
            return rows[y][x]

        def map_x(sx):
            return w * (VIEW[0] + sx) / (GRID[0] * PAGE[0])

        def map_y(sy):
            return h * (VIEW[1] + sy) / (GRID[1] * PAGE[1])

        self.assertEqual(px(3, 3), BACK, "background in DeskColor")
        # Marks: the fill in the middle, the light top edge and the shadow right edge.
        for (l, t, r, b), fill in zip(helpers, (ACT, NORM)):
            with self.subTest(window=(l, t)):
                x1, y1 = round_even(map_x(l)), round_even(map_y(t))
                x2, y2 = round_even(map_x(r)), round_even(map_y(b))
                cx, cy = (x1 + x2) // 2, (y1 + y2) // 2
                self.assertEqual(px(cx, cy), fill)
                self.assertEqual(px(cx, y1), LIGHT)
                self.assertEqual(px(x2, cy), SHADOW)
                self.assertNotIn(px(x2 + 1, cy), (fill, SHADOW))
        # The view frame around the centre page, drawn last.
        fx1, fy1 = round_even(map_x(0)), round_even(map_y(0))
        fx2, fy2 = round_even(map_x(PAGE[0])), round_even(map_y(PAGE[1]))
        mid_y = (fy1 + fy2) // 2 + 8
        for x, y in ((fx1, mid_y), (fx2, mid_y), ((fx1 + fx2) // 2, fy2)):
            with self.subTest(frame=(x, y)):
                self.assertIn(FRAME, [px(x + d, y) for d in (-1, 0, 1)] + [px(x, y + d) for d in (-1, 0, 1)])
        # A page border outside the frame: light left of it, dark right of it.
        border = w // GRID[0]
        colours = [px(border + d, 5) for d in (-1, 0, 1)]
        self.assertEqual(colours, [DIV_LIGHT, BACK, DIV_DARK])

    def shot_when_active_drawn(self, name, pic):
        """A screenshot once a poll tick has drawn the active helper in Frame_Act
        (the poll loop waits a second after start before it draws)."""
        left, top, right, bottom = pic["rect"]
        l, t, r, b = HELPERS[0]
        x = left + round_even((right - left) * (VIEW[0] + (l + r) / 2) / (GRID[0] * PAGE[0]))
        y = top + round_even((bottom - top) * (VIEW[1] + (t + b) / 2) / (GRID[1] * PAGE[1]))

        def drawn():
            shot = self.wine.screenshot(name)
            return shot if read_region(shot, x, y, x + 1, y + 1)[0][0] == ACT else None
        return wait_until(drawn, 10, interval=0.2, message="the active window's mark in Frame_Act")

    def taskbar_buttons(self):
        """The taskbar's visible buttons, left to right (its text is drawn, not kept)."""
        bar = self.wine.wait_window("Shell_TrayWnd", visible=True)
        rc, objs = self.wine.query("children", bar["hwnd"])
        self.assertEqual(rc, 0)
        return sorted((c for c in objs if c.get("class") == "Button" and c.get("visible")),
                      key=lambda c: c["rect"][0])

    def debug_log(self):
        """The debug window's log text: Shift+D on the icon window opens it."""
        icon = self.wine.wait_window("OrvaneMain", "Orvane")["hwnd"]
        left, top, right, bottom = self.wine.rect(icon)
        x, y = (left + right) // 2, (top + bottom) // 2
        for _ in range(3):  # a loaded machine may let the key reach the window before the click
            self.wine.click(x, y)
            wait_until(lambda: self.wine.query("fg")[1][0].get("hwnd") == icon, 5,
                       message="the icon window to take a click")
            time.sleep(0.3)
            self.wine.press_with("shift", "d")
            try:
                deb = self.wine.wait_window(title="orvaneinternal", visible=True, timeout=4)
                break
            except AssertionError:
                continue
        else:
            self.fail("Shift+D on the icon window opened no debug window")
        self.wine.screenshot("map.debug-log")
        rc, objs = self.wine.query("gettext-child", deb["hwnd"], "Edit")
        self.assertEqual(rc, 0, objs)
        return objs[0]["text"]

    def drag(self, frm, to, steps=8, during=None):
        """Presses the left button at `frm`, moves to `to` in steps, releases;
        `during` runs with the button still held."""
        (x0, y0), (x1, y1) = frm, to
        self.wine.mousemove(x0, y0)
        self.wine.xdotool("mousedown", 1)
        try:
            for step in range(1, steps + 1):
                self.wine.mousemove(x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps)
                time.sleep(0.05)
            if during:
                during()
        finally:
            self.wine.xdotool("mouseup", 1)

    def test_map_draws_the_windows_and_the_view_where_the_transform_puts_them(self):
        self.start()
        pic = self.picture()
        self.assertEqual((pic["rect"][2] - pic["rect"][0], pic["rect"][3] - pic["rect"][1]), (192, 144))
        shot = self.shot_when_active_drawn("map.96dpi", pic)
        self.check_map(shot, pic)
        # The map is untitled and lies beside the icon tile, not over it.
        icon = self.wine.wait_window("OrvaneMain", "Orvane")
        map_rect = self.wine.rect(self.map["hwnd"])
        self.assertGreaterEqual(map_rect[0], icon["rect"][2])
        self.assertNotEqual(self.map["style"] & 0x00C00000, 0x00C00000, "no caption")
        self.assertEqual(self.map["style"] & 0x00040000, 0, "no sizing border with MapResizable 1")

    def test_map_at_144_dpi(self):
        # Wine scales other programs' moves by 96/144 at this setting (its
        # fault): here only the map's own layout and drawing are checked.
        self.start(dpi=144, helpers=[])
        pic = self.picture()
        w, h = pic["rect"][2] - pic["rect"][0], pic["rect"][3] - pic["rect"][1]
        # 3225 x 2505 twips at 10 twips a pixel, less the 3-pixel frames and 255-twip buttons.
        self.assertGreater(w, 270)
        self.assertGreater(h, 200)
        left, top, right, bottom = pic["rect"]
        frame_top = (left + (right - left) // 2, top + round_even((bottom - top) / 3))

        def drawn():
            shot = self.wine.screenshot("map.144dpi")
            x, y = frame_top
            column = read_region(shot, x, y - 1, x + 1, y + 2)
            return shot if any(row[0] == FRAME for row in column) else None
        shot = wait_until(drawn, 10, interval=0.2, message="the map drawn")
        self.check_map(shot, pic, helpers=[])
        # The buttons line the right and bottom edges, the reset button in the corner.
        right, reset = self.right_button()
        self.assertEqual(reset[1], right[1])
        self.assertEqual(reset[0], pic["rect"][2])
        self.assertEqual(right[1], pic["rect"][3])

    def test_right_button_moves_and_repeats_reset_brings_back(self):
        self.start()
        right, reset = self.right_button()
        before = [self.wine.rect(h)[:2] for h in self.targets.hwnds]
        x, y = (right[0] + right[2]) // 2, (right[1] + right[3]) // 2
        self.wine.mousemove(x, y)
        self.wine.xdotool("mousedown", 1)
        try:
            # At once one Pull step (16 pixels): the windows move left.
            wait_until(lambda: self.wine.rect(self.targets.hwnds[0])[0] <= before[0][0] - 16, 3,
                       message="the first step")
            time.sleep(1.2)
            self.wine.screenshot("map.right-held")
        finally:
            self.wine.xdotool("mouseup", 1)
        time.sleep(0.4)
        held = [self.wine.rect(h)[:2] for h in self.targets.hwnds]
        moved = before[0][0] - held[0][0]
        self.assertEqual(moved % 16, 0, f"moved {moved}: whole Pull steps")
        self.assertGreaterEqual(moved, 4 * 16, "the press repeats while held")
        for (bx, by), (hx, hy) in zip(before, held):
            self.assertEqual((bx - hx, by - hy), (moved, 0), "every window moves by the same step")
        time.sleep(0.6)
        self.assertEqual(self.wine.rect(self.targets.hwnds[0])[:2], held[0], "the release stops the repeat")

        self.wine.click((reset[0] + reset[2]) // 2, (reset[1] + reset[3]) // 2)
        wait_until(lambda: [self.wine.rect(h)[:2] for h in self.targets.hwnds] == before, 5,
                   message="the reset button to bring the windows back")

    def test_view_follows_a_window_activated_from_the_taskbar(self):
        self.start()
        # Windows first seen less than a second ago are never followed: let
        # the program's first table age.
        time.sleep(1.5)
        other = self.targets.hwnds[1]
        # The user picks the window's button on the taskbar: the pointer is
        # on the taskbar when the activation comes.
        l, t, r, b = self.wine.rect(self.helper_buttons[1]["hwnd"])
        self.wine.screenshot("map.before-taskbar-click")
        self.wine.click((l + r) // 2, (t + b) // 2)
        wait_until(lambda: self.wine.query("fg")[1][0].get("hwnd") == other, 5,
                   message="the taskbar button to activate the second helper")
        # One page to the right: the window comes into sight, the first leaves.
        wait_until(lambda: self.wine.rect(other)[:2] == (1100 - PAGE[0], 200), 10,
                   message="the view to follow the activated window")
        self.assertEqual(self.wine.rect(self.targets.hwnds[0])[:2], (300 - PAGE[0], 250))
        self.wine.screenshot("map.followed")
        log = self.debug_log()
        self.assertIn("stalk:OrvTestWindow  ", [line[9:] for line in log.splitlines()],
                      f"no follow in the debug log:\n{log}")

    def test_dragging_the_view_frame_moves_the_view_within_the_scroll_range(self):
        self.start()
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top
        # Virtual pixels per map pixel, from the grid and the page size.
        per_x, per_y = GRID[0] * PAGE[0] / w, GRID[1] * PAGE[1] / h
        span = ((GRID[0] - 1) * PAGE[0], (GRID[1] - 1) * PAGE[1])  # the scroll range
        start = [self.wine.rect(hw)[:2] for hw in self.targets.hwnds]
        view = VIEW
        time.sleep(1.2)  # the first poll ticks have drawn the map
        # (pointer travel in map pixels, name): the second ends past the top-right corner.
        for (dx, dy), name in (((20, 10), "inside"), ((100, -72), "clamped")):
            # Pressed on the frame's left edge, halfway down.
            px = round(view[0] / per_x)
            py = round((view[1] + PAGE[1] / 2) / per_y)
            self.assertTrue(0 < px + dx < w and 0 < py + dy < h, "the pointer stays on the map")
            # The press point, screen pixels: the frame keeps it under the pointer.
            sx, sy = px * per_x - view[0], py * per_y - view[1]
            # The view under the released pointer, on the 8-pixel grain, in the range.
            nx = 8 * (((px + dx) * per_x - sx) // 8)
            ny = 8 * (((py + dy) * per_y - sy) // 8)
            new = (int(min(max(nx, 0), span[0])), int(min(max(ny, 0), span[1])))

            def frame_drawn():
                x, y = round(new[0] / per_x), round((new[1] + PAGE[1] / 2) / per_y)

                def at_new_place():
                    shot = self.wine.screenshot(f"map.view-drag-{name}")
                    rows = read_region(shot, left, top, right, bottom)
                    return rows if FRAME in [rows[y][x + d] for d in (-1, 0, 1)] else None
                # The frame follows the pointer while the button is held.
                rows = wait_until(at_new_place, 3, interval=0.2,
                                  message=f"the dragged frame's left edge at map pixel ({x}, {y})")
                self.assertNotIn(FRAME, [rows[py][px + d] for d in (-1, 0, 1)],
                                 f"the frame left its old place ({name} drag)")
                # Nothing moves before the release.
                self.assertEqual(self.wine.rect(self.targets.hwnds[0])[:2],
                                 (start[0][0] - (view[0] - VIEW[0]), start[0][1] - (view[1] - VIEW[1])))
            self.drag((left + px, top + py), (left + px + dx, top + py + dy), during=frame_drawn)
            want = [(x - (new[0] - VIEW[0]), y - (new[1] - VIEW[1])) for x, y in start]
            try:
                wait_until(lambda: [self.wine.rect(hw)[:2] for hw in self.targets.hwnds] == want, 5,
                           message=f"the view at {new} after the {name} drag")
            except AssertionError as e:
                got = [self.wine.rect(hw)[:2] for hw in self.targets.hwnds]
                raise AssertionError(f"{e}: windows at {got}, expected {want}") from None
            self.wine.screenshot(f"map.view-dragged-{name}")
            view = new
            time.sleep(0.6)  # the next press is no double-click

    def test_a_press_inside_the_view_frame_where_no_window_is_drags_the_view(self):
        self.start()
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        self.assertEqual(right - left, 192)  # 16 virtual pixels per map pixel
        start = [self.wine.rect(hw)[:2] for hw in self.targets.hwnds]
        time.sleep(1.2)  # the first poll ticks have drawn the map
        # Screen (704, 608): inside the frame, on no window and far from its edges.
        px, py = (VIEW[0] + 704) // 16, (VIEW[1] + 608) // 16
        dx, dy = 20, 10  # map pixels
        # The press point stays under the pointer, the view on the 8-pixel grain.
        sx, sy = px * 16 - VIEW[0], py * 16 - VIEW[1]
        new = (8 * (((px + dx) * 16 - sx) // 8), 8 * (((py + dy) * 16 - sy) // 8))
        self.assertEqual(new, (VIEW[0] + 320, VIEW[1] + 160))

        def frame_follows():
            # The frame's left edge, halfway down, while the button is held.
            x, y = round(new[0] / 16), round((new[1] + PAGE[1] / 2) / 16)

            def at_new_place():
                shot = self.wine.screenshot("map.inner-drag")
                rows = read_region(shot, left, top, right, bottom)
                return rows if FRAME in [rows[y][x + d] for d in (-1, 0, 1)] else None
            wait_until(at_new_place, 3, interval=0.2, message=f"the dragged frame's left edge at map pixel ({x}, {y})")
        self.drag((left + px, top + py), (left + px + dx, top + py + dy), during=frame_follows)
        want = [(x - (new[0] - VIEW[0]), y - (new[1] - VIEW[1])) for x, y in start]
        wait_until(lambda: [self.wine.rect(hw)[:2] for hw in self.targets.hwnds] == want, 5,
                   message=lambda: f"the view at {new}: windows at {[self.wine.rect(hw)[:2] for hw in self.targets.hwnds]}, expected {want}")
        self.wine.screenshot("map.inner-dragged")

    def test_drag_a_mark_to_the_next_page_click_and_double_click_move_the_view(self):
        self.start()
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        w = right - left
        self.assertEqual(w, 192)  # 16 virtual pixels per map pixel
        l, t, r, b = HELPERS[0]
        x = left + (VIEW[0] + (l + r) // 2) // 16
        y = top + (VIEW[1] + (t + b) // 2) // 16
        # Drag the first helper's mark one page (64 map pixels) to the right.
        self.wine.mousemove(x, y)
        self.wine.xdotool("mousedown", 1)
        try:
            for step in range(1, 9):
                self.wine.mousemove(x + 8 * step, y)
                time.sleep(0.05)
        finally:
            self.wine.xdotool("mouseup", 1)
        wait_until(lambda: abs(self.wine.rect(self.targets.hwnds[0])[0] - (l + PAGE[0])) <= 16, 5,
                   message="the dragged window on the next page")
        self.assertLessEqual(abs(self.wine.rect(self.targets.hwnds[0])[1] - t), 16)
        self.wine.screenshot("map.dragged")
        time.sleep(0.6)  # apart from the drag's press: not a double-click
        # A click on empty map space at map pixel (20, 120), virtual (320, 1920):
        # the view goes to (0, 8 floor((1920 - 384) / 8)) = (0, 1536).
        self.wine.click(left + 20, top + 120)
        other = self.targets.hwnds[1]
        wait_until(lambda: self.wine.rect(other)[:2] == (1100 + 1024, 200 + 768 - 1536), 5,
                   message=lambda: f"the view centred on the clicked point (window at {self.wine.rect(other)[:2]})")
        time.sleep(0.6)
        # A double-click at map pixel (150, 20), virtual (2400, 320): the page (2, 0).
        self.wine.mousemove(left + 150, top + 20)
        self.wine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_until(lambda: self.wine.rect(other)[:2] == (1100 + 1024 - 2048, 200 + 768), 5,
                   message=lambda: f"the view on the double-clicked page (window at {self.wine.rect(other)[:2]})")
        self.wine.screenshot("map.double-clicked")

    def test_an_icon_on_the_view_frames_corner_drags_its_window(self):
        # Icons only: the helper's icon is centred on its top-left corner,
        # where a new window opens, on the corner of the view frame. The
        # helper lies under the map and is not active.
        self.start(helpers=[(0, 0, 300, 200)], settings={"WindowFrames": "0"}, activate=False)
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        hwnd = self.targets.hwnds[0]
        time.sleep(1.2)  # the first poll ticks have drawn the map
        # Map pixel (65, 49): screen (16, 16), inside the window and the icon.
        x, y = left + VIEW[0] // 16 + 1, top + VIEW[1] // 16 + 1
        self.wine.screenshot("map.corner-icon-before")
        # One page (64 map pixels) to the right, two map pixels down.
        self.drag((x, y), (x + 64, y + 2))
        try:
            wait_until(lambda: abs(self.wine.rect(hwnd)[0] - PAGE[0]) <= 16 and
                       abs(self.wine.rect(hwnd)[1] - 32) <= 16, 5, message="the window on the next page")
        except AssertionError as e:
            raise AssertionError(f"{e}: window at {self.wine.rect(hwnd)[:2]}") from None
        # Put away on another page, it does not keep the keyboard out of
        # sight: nothing else is in sight, so the map has it.
        wait_until(lambda: self.fg() == self.map["hwnd"], 5,
                   message=lambda: f"the map to have the keyboard, not {self.fg()}")
        # The window grabbed does not cover the map: the map's own background
        # shows in its empty top-left corner.
        shot = self.wine.screenshot("map.corner-icon-dragged")
        self.assertEqual(read_region(shot, left + 3, top + 3, left + 4, top + 4)[0][0], BACK)

    def test_a_map_without_a_fixed_size_is_resized_by_its_border(self):
        self.start(helpers=[], settings={"MapResizable": "0"})
        hwnd = self.map["hwnd"]
        self.assertNotEqual(self.map["style"] & 0x00040000, 0, "a sizing border")
        time.sleep(1.2)  # the first poll ticks have placed the map
        l, t, r, b = self.wine.rect(hwnd)
        self.wine.screenshot("map.resize-before")
        # The right edge, then the bottom-right corner, each dragged outwards.
        for (x, y), (dx, dy) in (((r - 2, (t + b) // 2), (60, 0)), ((r + 60 - 2, b - 2), (40, 50))):
            self.drag((x, y), (x + dx, y + dy))
            time.sleep(0.3)
        want = (l, t, r + 100, b + 50)
        try:
            wait_until(lambda: self.wine.rect(hwnd) == want, 3, message=f"the map at {want}")
        except AssertionError as e:
            raise AssertionError(f"{e}: the map at {self.wine.rect(hwnd)}") from None
        # The picture follows the new size, and the poll ticks keep it.
        time.sleep(1)
        self.assertEqual(self.wine.rect(hwnd), want)
        pic = self.picture()
        # Grown by the window's growth, less the rounding of the twip layout.
        self.assertAlmostEqual(pic["rect"][2] - pic["rect"][0], 192 + 100, delta=3)
        self.wine.screenshot("map.resized")

    def test_right_click_on_a_mark_opens_the_window_menu_and_minimises(self):
        self.start()
        pic = self.picture()
        left, top = pic["rect"][:2]
        l, t, r, b = HELPERS[0]
        x = left + (VIEW[0] + (l + r) // 2) // 16
        y = top + (VIEW[1] + (t + b) // 2) // 16
        self.wine.click(x, y, button=3)
        wait_until(lambda: any(w["visible"] for w in self.wine.find_windows("#32768")), 5,
                   message="the window menu")
        self.wine.screenshot("map.window-menu")
        # The window's submenu, then its second item "最小化".
        for key in ("Down", "Right"):
            self.wine.xdotool("key", key)
            time.sleep(0.2)
        self.wine.screenshot("map.window-submenu")
        self.wine.xdotool("key", "Down")
        time.sleep(0.2)
        self.wine.xdotool("key", "Return")
        wait_until(lambda: self.wine.query("rect", self.targets.hwnds[0])[1][0]["iconic"] == 1, 5,
                   message="the window minimised")

    def test_hover_label_on_the_bottom_row_goes_without_a_trace_and_the_last_page_shows_its_whole_frame(self):
        # The second helper lies on the bottom-right page, its mark on the
        # bottom row of the map, just above the label's strip.
        helpers = [HELPERS[0], (1600, 900, 1900, 1100)]
        self.start(helpers=helpers, target_options=("--title", "a helper with a long title {i}"))
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top
        self.assertEqual((w, h), (192, 144))  # 16 virtual pixels per map pixel
        time.sleep(1.2)  # the first poll ticks have drawn the map
        l, t, r, b = helpers[1]
        mark = (left + (VIEW[0] + (l + r) // 2) // 16, top + (VIEW[1] + (t + b) // 2) // 16)
        self.wine.mousemove(*mark)

        def label():
            rc, objs = self.wine.query("children", self.map["hwnd"])
            shown = [c for c in objs if c.get("class") == "Static" and c.get("visible")]
            return shown[0] if shown else None
        lbl = wait_until(label, 5, message="the hover label")
        shot = self.wine.screenshot("map.hover-label")
        ll, lt, lr, lb = lbl["rect"]
        self.assertTrue(left <= ll and lr <= right and top <= lt and lb <= bottom,
                        f"the label {lbl['rect']} inside the picture {pic['rect']}")
        # One line of text: the rows with ink are one band, clear of the
        # label's bottom edge (the move buttons lie right under it).
        rows = read_region(shot, ll, lt, lr, lb)
        back = rows[0][0]
        inked = [y for y, row in enumerate(rows) if any(sum(abs(a - c) for a, c in zip(px, back)) > 150 for px in row)]
        self.assertTrue(inked, "the label shows text")
        self.assertEqual(inked, list(range(inked[0], inked[-1] + 1)), f"one band of text rows: {inked}")
        self.assertLess(inked[-1], len(rows) - 1, "the text's last row above the label's bottom edge")
        self.assertLessEqual(inked[-1] - inked[0] + 1, 14, "one line of an 8-point font")
        # Off the marks, onto empty space of the top-left page: the label goes
        # and the bottom row under it is the map again, dividers and all.
        self.wine.mousemove(left + 20, top + 20)
        wait_until(lambda: label() is None, 5, message="the label gone")
        time.sleep(0.5)
        shot = self.wine.screenshot("map.hover-gone")
        rows = read_region(shot, left, top, right, bottom)
        border = w // GRID[0]
        for y in range(lt - top, lb - top):
            for x in (border, 2 * border):
                with self.subTest(divider=(x, y)):
                    self.assertEqual([rows[y][x + d] for d in (-1, 0, 1)], [DIV_LIGHT, BACK, DIV_DARK])
        # A double-click on the bottom-right page, clear of the mark: the view
        # goes there and its frame shows all four edges.
        time.sleep(0.6)
        self.wine.mousemove(left + 140, top + 100)
        self.wine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        other = self.targets.hwnds[1]
        wait_until(lambda: self.wine.rect(other)[:2] == (l - PAGE[0], t - PAGE[1]), 5,
                   message=lambda: f"the view on the last page (window at {self.wine.rect(other)[:2]})")
        self.wine.mousemove(left + 20, top + 20)

        def framed():
            shot = self.wine.screenshot("map.last-page-frame")
            rows = read_region(shot, left, top, right, bottom)
            edges = [rows[120][2 * border], rows[120][w - 1], rows[2 * h // 3][150], rows[h - 1][150]]
            return (shot, edges) if edges[0] == FRAME else None
        shot, edges = wait_until(framed, 5, interval=0.2, message="the frame on the last page")
        self.assertEqual(edges, [FRAME] * 4, "left, right, top and bottom edges")


    def own_windows(self):
        return {w["hwnd"] for cls in ("OrvaneMain", "Orvane_Lader", "Orvane_frmCaret")
                for w in self.wine.find_windows(cls)}

    def map_on_top(self, name, pic):
        """A screenshot once the map's own background shows at its picture's
        corner: nothing is painted over it."""
        left, top = pic["rect"][:2]

        def shown():
            shot = self.wine.screenshot(name)
            return shot if read_region(shot, left + 3, top + 3, left + 4, top + 4)[0][0] == BACK else None
        return wait_until(shown, 5, interval=0.2, message=f"the map over the other windows ({name})")

    def caret_drawn(self, shot, host):
        """The title-bar icon stands on the host's title bar and shows its picture
        there, not the caption under it."""
        caret = [w for w in self.wine.find_windows("Orvane_frmCaret") if w["visible"]]
        if not caret:
            return False
        l, t, r, b = caret[0]["rect"]
        hl, ht, hr, hb = self.wine.rect(host)
        if not (hl < l and r < hr and ht < t and b < ht + 40):
            return False
        caption = read_region(shot, l - 4, t + 2, l - 3, t + 3)[0][0]
        rows = read_region(shot, l, t, r, b)
        differ = sum(1 for row in rows for px in row if sum(abs(a - c) for a, c in zip(px, caption)) > 60)
        return differ * 4 >= (r - l) * (b - t)

    def test_the_map_tile_and_title_bar_icon_stay_over_activated_windows_and_off_the_taskbar(self):
        # The first helper covers the map and the tile, as notepad does in the
        # demo; the second lies on the page to the right, where it covers them
        # once that page is in view.
        helpers = [(0, 0, 700, 500), (1030, 0, 1500, 400)]
        self.start(helpers=helpers, activate=False, settings={"Caret": "1"})
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        first, second = self.targets.hwnds
        # None of the program's windows has a taskbar button; the helpers do.
        ours = self.own_windows()
        ids = {b["id"] for b in self.taskbar_buttons()}
        self.assertFalse(ids & ours, f"taskbar buttons of the program's windows: {ids & ours}")
        self.assertIn(first, ids)

        # A click activates the helper, and Wine paints it over every window.
        self.wine.click(650, 450)
        wait_until(lambda: self.fg() == first, 5, message="the helper clicked in front")
        self.map_on_top("map.on-top-after-a-click", pic)
        shot = wait_until(lambda: (lambda s: s if self.caret_drawn(s, first) else None)(
            self.wine.screenshot("map.title-bar-icon-after-a-click")), 5, interval=0.2,
            message="the title-bar icon drawn on the helper's title bar")

        # A double-click on the page right of the view reaches the map, not the
        # helper under it: the view goes there, and the helper is moved, not maximised.
        time.sleep(0.6)
        w, h = right - left, bottom - top
        self.wine.mousemove(left + 5 * w // 6, top + h // 2)
        self.wine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_until(lambda: self.wine.rect(first) == (-PAGE[0], 0, 700 - PAGE[0], 500), 5,
                   message=lambda: f"the first helper a page to the left (at {self.wine.rect(first)})")
        self.assertEqual(self.wine.rect(second)[:2], (1030 - PAGE[0], 0))
        # The second helper is in sight and may take the keyboard: the map stays over it.
        self.wine.mousemove(900, 600)
        self.wine.click(1030 - PAGE[0] + 400, 350)
        wait_until(lambda: self.fg() == second, 5, message="the second helper in front")
        self.map_on_top("map.on-top-after-a-page-move", pic)
        wait_until(lambda: (lambda s: s if self.caret_drawn(s, second) else None)(
            self.wine.screenshot("map.title-bar-icon-after-a-page-move")), 5, interval=0.2,
            message="the title-bar icon drawn on the second helper's title bar")
        ids = {b["id"] for b in self.taskbar_buttons()}
        self.assertFalse(ids & self.own_windows())

        # A double-click on the title-bar icon reaches it: the map goes.
        caret = [c for c in self.wine.find_windows("Orvane_frmCaret") if c["visible"]][0]["rect"]
        time.sleep(0.6)
        self.wine.mousemove((caret[0] + caret[2]) // 2, (caret[1] + caret[3]) // 2)
        self.wine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_until(lambda: not self.wine.find_windows("Orvane_Lader")[0]["visible"], 5,
                   message="the map hidden by a double-click on the title-bar icon")

    def test_the_title_bar_icon_at_144_dpi(self):
        self.start(dpi=144, helpers=[(200, 200, 700, 500)], settings={"Caret": "1"})
        first = self.targets.hwnds[0]
        m = self.wine.metrics()
        shot = wait_until(lambda: (lambda s: s if self.caret_drawn(s, first) else None)(
            self.wine.screenshot("map.title-bar-icon-144dpi")), 5, interval=0.2,
            message="the title-bar icon drawn on the helper's title bar")
        caret = [c for c in self.wine.find_windows("Orvane_frmCaret") if c["visible"]][0]["rect"]
        # Two pixels short of a caption button at the program's 144 DPI (this
        # query's process reads the metrics at 96).
        self.assertEqual((caret[2] - caret[0], caret[3] - caret[1]),
                         (m["cxsize"] * 144 // 96 - 2, m["cysize"] * 144 // 96 - 2))
        self.assertTrue(shot)
        time.sleep(0.6)
        self.wine.mousemove((caret[0] + caret[2]) // 2, (caret[1] + caret[3]) // 2)
        self.wine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_until(lambda: not self.wine.find_windows("Orvane_Lader")[0]["visible"], 5,
                   message="the map hidden by a double-click on the title-bar icon")

    def test_windows_are_drawn_with_their_own_icons(self):
        # Notepad at (400, 300) on the visible page, a helper (whose program
        # has no icon of its own) on the page to the right; icons only.
        proc = self.wine.spawn(["notepad.exe"], "notepad")
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        pad = self.wine.wait_window("Notepad", visible=True, timeout=30)["hwnd"]
        self.wine.move(pad, 400, 300, 400, 300)
        self.start(helpers=[(1300, 300, 1600, 500)], activate=False,
                   settings={"WindowFrames": "0", "SplitEnabled": "0"})
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top
        size = round_even(PAGE[0] * 0.015)  # the icon's size, pixels

        def icon_at(sx, sy, shot):
            x = left + round_even(w * (VIEW[0] + sx) / (GRID[0] * PAGE[0]))
            y = top + round_even(h * (VIEW[1] + sy) / (GRID[1] * PAGE[1]))
            return read_region(shot, x - size // 2, y - size // 2, x - size // 2 + size, y - size // 2 + size)

        def yellow(rows):
            # Notepad's icon has a yellow binding; the stand-in icon is white, blue and black.
            return sum(1 for row in rows for r, g, b in row if r > 170 and g > 130 and b < 110 and (r, g, b) != FRAME)

        def drawn():
            shot = self.wine.screenshot("map.own-icons")
            return shot if yellow(icon_at(400, 300, shot)) >= 3 else None
        shot = wait_until(drawn, 10, interval=0.3, message="notepad drawn with its own icon")
        helper = icon_at(1300, 300, shot)
        self.assertEqual(yellow(helper), 0, "the helper's stand-in icon is not notepad's")
        self.assertTrue(any(px != BACK for row in helper for px in row), "the helper has an icon too")

    def full_map(self):
        """Opens the full-screen map with its hotkey (Ctrl+Alt+L, held as a user holds it)."""
        self.wine.keydown("ctrl", "alt")
        try:
            time.sleep(0.3)
            self.wine.xdotool("key", "l")
            time.sleep(0.3)
        finally:
            self.wine.keyup("ctrl", "alt")
        m = self.wine.metrics()
        work = m["workarea"]
        return wait_until(lambda: (lambda r: r if r[2] - r[0] >= work[2] - work[0] - 2 and not self.animating() else None)(
            self.wine.rect(self.map["hwnd"])), 5, message="the full-screen map")

    def test_the_full_screen_map_names_the_windows_and_goes_with_a_picked_page(self):
        self.start(target_options=("--title", "HELPER {i}"))
        normal = self.wine.rect(self.map["hwnd"])
        self.full_map()
        pic = self.picture()
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top
        # The second helper's title, white on its green mark (dark by the
        # program's brightness rule), right of its corner in the mark's top strip.
        l, t, r, b = HELPERS[1]
        x1 = left + round_even(w * (VIEW[0] + l) / (GRID[0] * PAGE[0]))
        y1 = top + round_even(h * (VIEW[1] + t) / (GRID[1] * PAGE[1]))
        x2 = left + round_even(w * (VIEW[0] + r) / (GRID[0] * PAGE[0]))

        def titled():
            shot = self.wine.screenshot("map.full-screen-titles")
            rows = read_region(shot, x1 + 2, y1 + 1, x2 - 1, y1 + 16)
            ink = sum(1 for row in rows for px in row if min(px) > 200)
            return shot if ink >= 20 else None
        wait_until(titled, 10, interval=0.3, message="the helper's title in its mark")
        # A double-click on the page right of the view picks it: the map
        # goes back to its own size and the view moves there.
        time.sleep(0.6)
        self.wine.mousemove(left + 5 * w // 6, top + h // 2)
        self.wine.xdotool("click", "--repeat", 2, "--delay", 80, 1)
        other = self.targets.hwnds[1]
        wait_until(lambda: self.wine.rect(other)[:2] == (l - PAGE[0], t), 5,
                   message=lambda: f"the view on the picked page (window at {self.wine.rect(other)[:2]})")
        r = wait_until(lambda: (lambda r: r if r[2] - r[0] == normal[2] - normal[0] else None)(
            self.wine.rect(self.map["hwnd"])), 5, message="the map back at its own size")
        self.assertEqual(r[3] - r[1], normal[3] - normal[1])
        self.wine.screenshot("map.full-screen-picked")
        # Escape leaves it as well, with the view where it was: the
        # full-screen map has the keyboard once the hotkey's modifiers go.
        self.full_map()
        wait_until(lambda: self.fg() == self.map["hwnd"], 5, message="the full-screen map with the keyboard")
        self.wine.xdotool("key", "Escape")
        wait_until(lambda: self.wine.rect(self.map["hwnd"])[2] - self.wine.rect(self.map["hwnd"])[0]
                   == normal[2] - normal[0], 5, message="the map back at its own size after Escape")
        self.assertEqual(self.wine.rect(other)[:2], (l - PAGE[0], t))

if __name__ == "__main__":
    unittest.main()
