"""The program's handles in the real orvane.exe: the tray icon and its system
menu, the icon window's tile, the debug window, and the end of the session.

Wine keeps menus inside their process, so another program cannot read a
popup's items. The menu's order is checked the way a keyboard user walks it:
from a fresh popup Down reaches the first item ("マップを非表示"), four Downs
the fourth ("ウィンドウを集める", separators and the hidden debug item are
skipped), and Up the last ("Orvane を終了"). Each is recognised by what it does.

A restart of the shell is played by orvtest in its two steps: the tray
forgets the icon, then "TaskbarCreated" is broadcast.

Screen 1024 x 768, the taskbar along the bottom with the tray at its right end
(the first icon about x 1006-1021, y 750-766).
"""

import json
import os
import subprocess
import time
import unittest

import harness
from harness import ProgramTestCase, read_region, wait_until

TRAY = (1013, 758)
IDLE = (0xD4, 0xD0, 0xC8)   # the tile's idle colour, as red, green, blue
FOCUS = (0x66, 0x88, 0xFF)  # its focus colour
# The tile's client area starts 3 pixels in (its dialog frame); the icon's
# outer 2 pixels are transparent, so there the tile's own colour shows.
TILE_MARGIN = (4, 20)
DEBUG_TITLE = "orvaneinternal"
# The tray icon's drawn grid: frame, pages, the page in view.
GRID_FRAME = (0x20, 0x20, 0x20)
GRID_PAGE = (0x3A, 0x6E, 0xA5)
GRID_LIT = (0xFF, 0xD0, 0x40)
TRAY_AREA = (990, 748, 1024, 768)  # the tray's right end, where the first icon sits


class ShellTest(ProgramTestCase):
    # ---- helpers

    def start(self):
        proc = self.wine.start_program()
        self.main = self.wine.wait_window("OrvaneMain", "Orvane")["hwnd"]
        self.map = self.wine.wait_window("Orvane_Lader", visible=True)["hwnd"]
        time.sleep(1.5)  # start-up's move and the first poll ticks
        return proc

    def map_visible(self):
        return any(w["hwnd"] == self.map and w["visible"] for w in self.wine.list_windows())

    def wait_map(self, visible, what):
        wait_until(lambda: self.map_visible() == visible, 5, message=what)

    def tile_pixel(self, name):
        left, top, _, _ = self.wine.rect(self.main)
        shot = self.wine.screenshot(name)
        x, y = left + TILE_MARGIN[0], top + TILE_MARGIN[1]
        return read_region(shot, x, y, x + 1, y + 1)[0][0]

    def wait_tile(self, colour, name, what):
        seen = []
        def shows():
            seen.append(self.tile_pixel(name))
            return seen[-1] == colour
        try:
            wait_until(shows, 5, interval=0.2, message=what)
        except AssertionError as e:
            raise AssertionError(f"{e}: the tile showed {seen[-1]}, not {colour}") from None

    def open_menu(self):
        """Right-clicks the tray icon; the system menu opens as a popup."""
        self.wine.click(*TRAY, button=3)
        return wait_until(lambda: [m for m in self.wine.find_windows("#32768") if m["visible"]], 5,
                          message="the system menu to open from the tray icon")[0]

    def choose(self, *keys):
        self.open_menu()
        for k in keys:
            self.wine.xdotool("key", k)
            time.sleep(0.15)
        self.wine.xdotool("key", "Return")
        wait_until(lambda: not [m for m in self.wine.find_windows("#32768") if m["visible"]], 5,
                   message="the menu to close")

    def far_target(self):
        """A window of another program that the program knows (it was activated
        on the visible page, so the window table has it), then moved two pages
        to the right. It reports every change of its place."""
        t = self.wine.open_targets(1, "--x", 300, "--y", 300, "--report-moves")
        hwnd = t.hwnds[0]
        self.wine.click(420, 310)
        wait_until(lambda: self.fg() == hwnd, 5, message="the target to become the foreground window")
        time.sleep(0.6)  # the poll tick's activation and table rebuild
        self.wine.move(hwnd, 2348, 300)
        return t

    def on_visible_page(self, rect):
        left, top, right, bottom = rect
        return right > 0 and left < 1024 and bottom > 0 and top < 768

    # ---- tests

    def test_tray_icon_opens_the_system_menu_whose_items_work_in_their_order(self):
        before = self.wine.screenshot("shell.tray-before")
        proc = self.start()
        after = self.wine.screenshot("shell.tray")
        # The icon appears in the notification area: the tray's pixels change.
        region = (TRAY[0] - 8, TRAY[1] - 8, TRAY[0] + 8, TRAY[1] + 8)
        self.assertNotEqual(read_region(before, *region), read_region(after, *region),
                            "no icon appeared at the right end of the taskbar")

        menu = self.open_menu()
        self.wine.screenshot("shell.menu")
        self.assertEqual(menu["exe"].lower(), "orvane.exe")
        self.wine.xdotool("key", "Escape")

        # Double-clicking the tray icon shows and hides the map.
        self.wine.xdotool("mousemove", *TRAY, "click", "--repeat", "2", "--delay", "80", "1")
        self.wait_map(False, "a double-click on the tray icon to hide the map")
        self.wine.xdotool("mousemove", *TRAY, "click", "--repeat", "2", "--delay", "80", "1")
        self.wait_map(True, "a second double-click to show it again")

        # The first item: "マップを非表示".
        self.choose("Down")
        self.wait_map(False, "the first item to hide the map")
        # The fourth: "ウィンドウを集める" brings a far window onto the page.
        t = self.far_target()
        self.choose("Down", "Down", "Down", "Down")
        wait_until(lambda: self.on_visible_page(self.wine.rect(t.hwnds[0])), 5,
                   message="the fourth item to gather the far window")
        self.wait_map(True, "gathering shows the map")

        # The last: "Orvane を終了" ends the program with every window gathered.
        self.wine.move(t.hwnds[0], 2348, 300)
        self.choose("Up")
        proc.wait(15)
        self.assertEqual(proc.returncode, 0)
        # The owner applies the move when it next reads its queue.
        wait_until(lambda: self.on_visible_page(self.wine.rect(t.hwnds[0])), 10,
                   message="exit to gather the windows")
        ini = self.wine.program_file("orvane.ini", "cp932")
        self.assertTrue(ini.startswith("$Config of "), ini[:80])
        # The guardian ends on its own once it has read the closed journal.
        wait_until(lambda: "orvane.exe" not in [p["exe"].lower() for p in self.wine.query("procs")[1]], 5,
                   message="every orvane.exe, the guardian too, to end after the exit")

    def lit_page(self, name):
        """The page the tray icon lights (column, row from 0), read from the
        screenshot: the icon is the box of the grid's colours, the lit cell's
        centre says which of its 3 x 3 cells it is."""
        left, top = TRAY_AREA[:2]
        rows = read_region(self.wine.screenshot(name), *TRAY_AREA)
        grid = [(left + x, top + y) for y, row in enumerate(rows) for x, p in enumerate(row)
                if p in (GRID_FRAME, GRID_PAGE, GRID_LIT)]
        lit = [(left + x, top + y) for y, row in enumerate(rows) for x, p in enumerate(row) if p == GRID_LIT]
        if not grid or not lit:
            return None
        x0, y0 = min(p[0] for p in grid), min(p[1] for p in grid)
        w = max(p[0] for p in grid) - x0 + 1
        h = max(p[1] for p in grid) - y0 + 1
        cx = sum(p[0] for p in lit) / len(lit) - x0
        cy = sum(p[1] for p in lit) / len(lit) - y0
        return (int(cx * 3 // w), int(cy * 3 // h), w, h)

    def page_key(self, arrow):
        """Ctrl+Alt+Shift+arrow: one page, once the icon window has the keys."""
        mods = ["ctrl", "alt", "shift"]
        self.wine.keydown(*mods)
        try:
            wait_until(lambda: self.wine.query("fg")[1][0].get("hwnd") == self.main, 5,
                       message="the icon window to come forward while Ctrl+Alt are held")
            self.wine.keydown(arrow)
            time.sleep(0.3)
            self.wine.keyup(arrow)
        finally:
            self.wine.keyup(*reversed(mods))

    def test_the_tray_icon_lights_the_page_in_view(self):
        self.start()
        seen = []
        def lights(page, name):
            def check():
                seen.append(self.lit_page(name))
                return seen[-1] is not None and seen[-1][:2] == page
            return check
        wait_until(lights((1, 1), "shell.tray-page-middle"), 5, interval=0.3,
                   message=lambda: f"the middle page lit at start: saw {seen[-1]}")
        self.assertEqual(seen[-1][2:], (16, 16), "the icon is the tray's size at 96 DPI")
        self.page_key("Right")
        wait_until(lights((2, 1), "shell.tray-page-right"), 5, interval=0.3,
                   message=lambda: f"the page to the right lit: saw {seen[-1]}")
        self.page_key("Down")
        wait_until(lights((2, 2), "shell.tray-page-bottom-right"), 5, interval=0.3,
                   message=lambda: f"the bottom-right page lit: saw {seen[-1]}")

    def test_the_tray_icon_without_the_page_is_the_programs_icon(self):
        self.write_ini("[Visual Settings]", "TrayPage=0")
        self.start()
        time.sleep(0.5)
        self.assertIsNone(self.lit_page("shell.tray-page-off"), "no page drawn with TrayPage=0")

    def test_the_tray_icon_comes_back_when_the_shell_restarts(self):
        region = (TRAY[0] - 8, TRAY[1] - 8, TRAY[0] + 8, TRAY[1] + 8)
        empty = read_region(self.wine.screenshot("shell.restart-empty"), *region)
        self.start()
        shown = read_region(self.wine.screenshot("shell.restart-icon"), *region)
        self.assertNotEqual(shown, empty)
        def tray_is(pixels, name):
            return lambda: read_region(self.wine.screenshot(name), *region) == pixels
        # A new shell knows no icons, then tells every window it is there.
        rc, out = self.wine.query("tray-forget", self.main, 1)
        self.assertEqual(rc, 0, out)
        wait_until(tray_is(empty, "shell.restart-forgotten"), 5, interval=0.3,
                   message="the tray without the icon")
        rc, out = self.wine.query("broadcast", "TaskbarCreated")
        self.assertEqual(rc, 0, out)
        wait_until(tray_is(shown, "shell.restart-back"), 5, interval=0.3,
                   message="the icon to come back after TaskbarCreated")

    def test_the_tile_shows_its_colours_and_toggles_the_map(self):
        # The tile on its own, away from the map and the target (800, 100 pixels).
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(b"IconLeft=12000\r\nIconTop=1500\r\nIconFix=1\r\n")
        self.start()
        t = self.wine.open_targets(1, "--x", 400, "--y", 300)
        self.wine.query("setfg", t.hwnds[0])
        self.wait_tile(IDLE, "shell.tile-idle", "the idle colour with another program in front")
        # The keys are system hotkeys: holding the modifiers leaves the
        # keyboard, and the tile's colour, where they were.
        self.wine.keydown("ctrl", "alt")
        try:
            time.sleep(0.8)
            self.wait_tile(IDLE, "shell.tile-hotkey", "the idle colour while Ctrl+Alt are held")
            self.assertEqual(self.fg(), t.hwnds[0], "holding Ctrl+Alt took the keyboard")
        finally:
            self.wine.keyup("alt", "ctrl")
        # With the keyboard the tile shows the focus colour.
        self.wine.query("setfg", self.main)
        self.wait_tile(FOCUS, "shell.tile-focus", "the focus colour with the keyboard")
        self.wine.query("setfg", t.hwnds[0])
        self.wait_tile(IDLE, "shell.tile-released", "the idle colour once another program has it")

        left, top, right, bottom = self.wine.rect(self.main)
        x, y = (left + right) // 2, (top + bottom) // 2
        self.wine.query("setfg", self.main)
        self.wine.xdotool("mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1")
        self.wait_map(False, "a double-click on the tile to hide the map")
        self.wine.xdotool("mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1")
        self.wait_map(True, "a second double-click to show it again")

        # Dragged, the tile follows the pointer; pinned (IconFix), it springs
        # back to its stored place once let go.
        time.sleep(0.6)  # past the double-click time
        self.wine.xdotool("mousemove", x, y, "mousedown", "1")
        try:
            for step in range(1, 6):
                self.wine.mousemove(x - 20 * step, y + 10 * step)
                time.sleep(0.05)
            wait_until(lambda: self.wine.rect(self.main)[:2] == (left - 100, top + 50), 5,
                       message="the tile to follow the pointer")
            time.sleep(0.5)  # poll ticks while it is held: no pinning then
            self.assertEqual(self.wine.rect(self.main)[:2], (left - 100, top + 50))
        finally:
            self.wine.xdotool("mouseup", "1")
        wait_until(lambda: self.wine.rect(self.main)[:2] == (left, top), 5,
                   message="the pinned tile to spring back")

    def open_debug_window(self):
        """Shift+D on the icon window, as a user opens the debug window."""
        left, top, right, bottom = self.wine.rect(self.main)
        self.wine.query("setfg", self.main)
        wait_until(lambda: self.fg() == self.main, 5, message="the icon window in front")
        x, y = (left + right) // 2, (top + bottom) // 2
        tile = [c["hwnd"] for c in self.wine.query("children", self.main)[1]
                if c["visible"] and c["rect"][0] <= x < c["rect"][2] and c["rect"][1] <= y < c["rect"][3]]
        self.wine.click(x, y)
        # The key goes where the keyboard is: wait for the click to give it to the tile.
        wait_until(lambda: self.wine.query("focus", self.main)[1][0]["focus"] in tile, 5,
                   message=f"the keyboard on the tile {tile}")
        self.wine.keydown("shift")
        self.wine.xdotool("key", "d")
        self.wine.keyup("shift")
        try:
            return self.wine.wait_window(title=DEBUG_TITLE, visible=True, timeout=20)
        except AssertionError:
            self.fail("Shift+D opened no debug window")

    def save_button_in_view(self, deb):
        """The 保存 button's screen rectangle, checked to lie inside the part of
        the debug window's client area the user sees."""
        rc, objs = self.wine.query("rect", deb["hwnd"])
        client = objs[0]["client"]
        dl, dt, dr, db = objs[0]["rect"]
        # The client area's place on the screen: the frame is the same on
        # the left, right and bottom.
        frame = ((dr - dl) - (client[2] - client[0])) // 2
        inner = (dl + frame, db - frame - (client[3] - client[1]), dr - frame, db - frame)
        children = self.wine.query("children", deb["hwnd"])[1]
        save = [c for c in children if c.get("text") == "保存"]
        self.assertEqual(len(save), 1, children)
        bl, bt, br, bb = save[0]["rect"]
        self.assertTrue(inner[0] <= bl and br <= inner[2] and inner[1] <= bt and bb <= inner[3],
                        f"保存 {save[0]['rect']} lies outside the visible client area {inner}")
        return save[0]["rect"]

    def test_the_debug_window_fits_and_saves_on_the_first_click(self):
        # With the title-bar icon on: it comes onto the debug window's title
        # bar when that window is clicked, and must not take the click.
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write(b"Caret=1\r\n")
        self.start()
        other = self.wine.open_targets(1, "--x", 600, "--y", 420).hwnds[0]
        deb = self.open_debug_window()
        bl, bt, br, bb = self.save_button_in_view(deb)
        # As a user sees it come up, before they click elsewhere.
        wait_until(lambda: self.fg() == deb["hwnd"], 5, message="the debug window in front")
        self.wine.screenshot("shell.debug-window")

        log = os.path.join(self.wine.program_dir, "debug.log")
        self.assertFalse(os.path.exists(log))
        # The user works elsewhere first; then one click on 保存 of the
        # window in the background, as a user gives it.
        self.wine.click(720, 430)
        wait_until(lambda: self.fg() == other, 5, message="another window in front")
        # The title-bar icon sits on its title bar, left of the three caption
        # buttons and a pixel below the top border, and follows it.
        m = self.wine.metrics()
        for x, y in ((600, 420), (500, 380)):
            self.wine.move(other, x, y)
            right, top = self.wine.rect(other)[2], self.wine.rect(other)[1]
            def caret():
                ws = [w for w in self.wine.find_windows("Orvane_frmCaret") if w["visible"]]
                return ws[0]["rect"] if ws else None
            try:
                wait_until(lambda: caret() is not None and caret()[:2] == [
                    right - m["cxframe"] - 3 * m["cxsize"] - (caret()[2] - caret()[0]), top + m["cyframe"] + 1],
                    5, message="the title-bar icon on the foreground window's title bar")
            except AssertionError as e:
                raise AssertionError(f"{e}: it is at {caret()}, the window at {self.wine.rect(other)}") from None
        self.wine.screenshot("shell.title-bar-icon")
        self.wine.click((bl + br) // 2, (bt + bb) // 2)
        wait_until(lambda: os.path.exists(log), 5, message="the first click on 保存 to write debug.log")
        with open(log, "rb") as f:
            self.assertTrue(f.read().startswith(b"Debug Infomation of Orvane version 2.2.1 step 55\r\n"))

    def test_the_debug_window_fits_at_144_dpi(self):
        subprocess.run([harness.WINE, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", "144", "/f"], env=self.wine.env, check=True, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.start()
        deb = self.open_debug_window()
        self.save_button_in_view(deb)
        # The program saw 144 dots per inch: its client area of 6735 twips is
        # 6735 / 10 pixels wide (at 96 it would be 449).
        client = self.wine.query("rect", deb["hwnd"])[1][0]["client"]
        self.assertAlmostEqual(client[2] - client[0], 6735 / 10, delta=2)
        self.wine.screenshot("shell.debug-window-144dpi")

    def test_the_end_of_the_session_gathers_the_windows_and_saves(self):
        proc = self.start()
        t = self.far_target()
        self.assertFalse(self.on_visible_page(self.wine.rect(t.hwnds[0])))
        ini = os.path.join(self.wine.program_dir, "orvane.ini")
        os.remove(ini)
        seen = len(t.proc.out.history)
        # Wine's end of the session; it may wait for other programs of the
        # desktop, which the teardown ends.
        ender = subprocess.Popen([harness.WINE, "wineboot", "--end-session"], env=self.wine.env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: ender.poll() is None and ender.kill())
        proc.wait(20)
        self.assertEqual(proc.returncode, 0)
        self.assertTrue(os.path.exists(ini), "the settings were not saved at the end of the session")
        # The target may be gone by now: its own report says where it went,
        # once it has read the move from its queue.
        def moves():
            events = [json.loads(line) for line in t.proc.out.history[seen:] if line.startswith("{")]
            return [o for o in events if o.get("event") == "moved"]
        try:
            wait_until(lambda: moves() and self.on_visible_page(moves()[-1]["rect"]), 10,
                       message="the far window's report of its move back")
        except AssertionError:
            pass  # the checks below name what was seen
        self.assertTrue(moves(), "the far window was never moved back")
        self.assertTrue(self.on_visible_page(moves()[-1]["rect"]), moves()[-1])


if __name__ == "__main__":
    unittest.main()
