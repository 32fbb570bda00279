"""The options dialog of the real orvane.exe, opened from the system menu.

The system menu opens with the hotkey modifiers (Ctrl+Alt) and the menu key;
Ctrl+Alt+F10 never reaches Wine under X, so the settings give the menu key M.
Screen 1024 x 768; dialog coordinates are read from its child windows.
"""

import os
import time
import unittest

from harness import DialogDriving, ProgramTestCase, read_region, wait_until

MAIN = ("OrvaneMain", "Orvane")
CONFIG = ("Orvane_frmConfig", "Orvane 設定")
CHOOSER = ("Orvane_frmColorDlg", "色選択")
PAGES = ["全般設定", "表示", "色設定", "キー設定", "その他", "ページ名"]
SCREEN = (1024, 768)


class OptionsDialogTest(DialogDriving, ProgramTestCase):
    # ---- helpers

    def ini(self):
        return self.wine.program_file("orvane.ini")

    def open_options(self):
        """Ctrl+Alt held hand the keyboard to the icon window; M opens the
        system menu; from its bottom, Up twice reaches "オプション"."""
        popup = self.open_system_menu(self.main)
        left, top, right, bottom = popup["rect"]
        # Menus take keys once the pointer has been over them.
        self.wine.mousemove(left + 5, top + 5)
        self.wine.mousemove(right + 40, bottom + 40)
        time.sleep(0.2)
        self.key("Up", "Up", "Return")
        dialog = self.wine.wait_window(*CONFIG, visible=True, timeout=15)["hwnd"]
        wait_until(lambda: self.fg() == dialog, 5, message="the options dialog to take the foreground")
        return dialog

    def show_page(self, dialog, name):
        self.click_child(self.child(dialog, name, "Static"))
        time.sleep(0.3)

    def assert_children_inside(self, dialog, page):
        _, _, _, _ = left, top, right, bottom = self.wine.rect(dialog)
        for c in self.children(dialog):
            if not c["visible"]:
                continue
            l, t, r, b = c["rect"]
            if c["class"] == "ComboBox":
                b = t + 20  # the closed list; its window includes the drop-down
            self.assertTrue(left <= l and r <= right and top <= t and b <= bottom,
                            f"{c['class']} {c['text']!r} at {c['rect']} leaves the dialog {left, top, right, bottom} on {page}")

    def start(self, *lines):
        self.write_ini("Key_MENU=77", *lines)
        proc = self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        wait_until(lambda: os.path.exists(os.path.join(self.wine.program_dir, "orvane.ini")) and
                   b"Key_MENU=77" in self.ini(), 10, message="the settings written at start")
        time.sleep(1)
        return proc

    # ---- tests

    def test_ok_takes_grid_and_colour_and_esc_changes_nothing(self):
        # Helpers on pages a 2 x 2 grid does not have: right of and below the view.
        t = self.wine.open_targets(2)
        self.start()
        far_right, far_down = t.hwnds
        self.wine.move(far_right, 2200, 100)
        self.wine.move(far_down, 100, 1700)

        dialog = self.open_options()
        for name in PAGES:
            self.show_page(dialog, name)
            self.wine.screenshot("options.page." + name)
            self.assert_children_inside(dialog, name)

        # The grid: two pages across and two down, typed into the boxes.
        self.show_page(dialog, "全般設定")
        edits = sorted((c for c in self.children(dialog) if c["class"] == "Edit" and c["visible"]),
                       key=lambda c: c["rect"][1])
        # The grid's two boxes, then the held monitors' (none held).
        self.assertEqual([e["text"] for e in edits], ["3", "3", ""])
        edits = edits[:2]
        for edit in edits:
            self.click_child(edit)
            self.key("End", "BackSpace", "2")

        # A colour: background from the palette, and the background colour on.
        self.show_page(dialog, "色設定")
        self.click_child(self.child(dialog, "背景色指定を有効にする"))
        self.click_child(self.child(dialog, "背景色"))
        chooser = self.wine.wait_window(*CHOOSER, visible=True, timeout=10)["hwnd"]
        self.wine.screenshot("options.chooser")
        pictures = [c for c in self.children(chooser) if c["class"] == "OrvanePicture"]
        self.assertEqual(len(pictures), 49, "48 palette boxes and the preview")
        self.click_child(pictures[8])  # column 1, row 2: pure red
        time.sleep(0.3)
        preview = pictures[48]["rect"]
        shot = self.wine.screenshot("options.chooser.red")
        px = read_region(shot, preview[0] + 10, preview[1] + 10, preview[0] + 11, preview[1] + 11)[0][0]
        self.assertEqual(px, (255, 0, 0), "the preview shows the palette's red")
        self.key("Return")  # OK of the chooser
        wait_until(lambda: not self.wine.find_windows(*CHOOSER) or
                   not self.wine.find_windows(*CHOOSER)[0]["visible"], 5, message="the chooser to close")
        # The swatch beside the button: the captionless label on its row.
        button = self.child(dialog, "背景色", "Button")["rect"]
        row = (button[1] + button[3]) // 2
        swatch = [c for c in self.children(dialog) if c["class"] == "Static" and c["visible"] and c["text"] == ""
                  and c["rect"][1] <= row <= c["rect"][3] and c["rect"][0] > button[2]]
        self.assertEqual(len(swatch), 1, swatch)
        shot = self.wine.screenshot("options.colours.after")
        l, t_, r, b = swatch[0]["rect"]
        self.assertEqual(read_region(shot, (l + r) // 2, (t_ + b) // 2, (l + r) // 2 + 1, (t_ + b) // 2 + 1)[0][0],
                         (255, 0, 0), "the background swatch shows the new colour")

        self.key("Return")  # OK of the options dialog
        wait_until(lambda: not self.wine.find_windows(*CONFIG), 10, message="the options dialog to go")
        wait_until(lambda: b"\r\nhMulti=2\r\n" in self.ini(), 10, message="orvane.ini to hold hMulti=2")
        saved = self.ini().decode("cp932")
        for line in ("hMulti=2", "vMulti=2", "DeskColor=0000FF", "ColorMode=1"):
            self.assertIn("\r\n" + line + "\r\n", saved)
        # Every helper window was gathered before the grid shrank.
        for h in (far_right, far_down):
            l, t_, r, b = self.wine.rect(h)
            self.assertTrue(0 <= l < SCREEN[0] and 0 <= t_ < SCREEN[1], f"{h} at {l, t_} is out of reach")
        # The map takes the new background colour.
        lader = self.wine.wait_window("Orvane_Lader", visible=True)["hwnd"]
        l, t_, r, b = self.wine.rect(lader)
        time.sleep(0.5)
        shot = self.wine.screenshot("options.after_ok")
        cx, cy = (l + r) // 2, (t_ + b) // 2 + 8
        self.assertEqual(read_region(shot, cx, cy, cx + 1, cy + 1)[0][0], (255, 0, 0), "the map's background")

        # Open again and press Esc: nothing changes, nothing is written.
        before = self.ini()
        rects = [self.wine.rect(h) for h in (far_right, far_down)]
        dialog = self.open_options()
        self.show_page(dialog, "全般設定")
        edits = sorted((c for c in self.children(dialog) if c["class"] == "Edit" and c["visible"]),
                       key=lambda c: c["rect"][1])
        self.assertEqual([e["text"] for e in edits], ["2", "2", ""], "the dialog shows the new grid")
        # Ctrl+Tab goes to the next page.
        self.wine.keydown("ctrl")
        try:
            self.key("Tab")
        finally:
            self.wine.keyup("ctrl")
        wait_until(lambda: any(c["text"] == "自動的にマップを隠す" and c["visible"] for c in self.children(dialog)), 5,
                   message="Ctrl+Tab to show the display page")
        self.show_page(dialog, "全般設定")
        self.click_child(edits[0])
        self.key("End", "BackSpace", "5")
        self.key("Escape")
        wait_until(lambda: not self.wine.find_windows(*CONFIG), 10, message="Esc to close the dialog")
        time.sleep(1)
        self.assertEqual(self.ini(), before)
        self.assertEqual([self.wine.rect(h) for h in (far_right, far_down)], rects)

    def test_the_icon_window_switched_on_takes_the_maps_place_and_the_map_goes_beside_it(self):
        # Without the icon window the map stands in for it; the tray icon stays.
        self.start("IconVis=0", "TrayIcon=1", "AutoPos=1", "VpS=0")
        lader = self.wine.wait_window("Orvane_Lader", visible=True)["hwnd"]
        map_left, map_top, _, _ = self.wine.rect(lader)
        dialog = self.open_options()
        self.show_page(dialog, "表示")
        self.click_child(self.child(dialog, "メインウィンドウを表示"))
        time.sleep(0.3)
        self.key("Return")
        wait_until(lambda: not self.wine.find_windows(*CONFIG), 10, message="the options dialog to go")
        wait_until(lambda: self.wine.find_windows(*MAIN)[0]["visible"], 5, message="the icon window shown")
        time.sleep(0.5)
        self.wine.screenshot("options.icon-window-on")
        left, top, right, _ = self.wine.rect(self.main)
        self.assertEqual((left, top), (map_left, map_top), "the icon window where the map stood for it")
        # Left of the screen's middle: the map right of the tile, tops level.
        self.assertEqual(self.wine.rect(lader)[:2], (right, top))

    def test_identify_shows_the_monitors_number_on_it_for_two_seconds_and_ok_takes_the_monitor_setting(self):
        self.start()
        dialog = self.open_options()
        self.click_child(self.child(dialog, "識別", "Button"))
        number = self.wine.wait_window("Orvane_frmMonitorNumber", "1", visible=True, timeout=5)
        shown_at = time.monotonic()
        left, top, right, bottom = self.wine.rect(number["hwnd"])
        # In the middle of the one monitor (the whole Wine desktop), on top.
        self.assertEqual(((left + right) // 2, (top + bottom) // 2), (SCREEN[0] // 2, SCREEN[1] // 2))
        self.wine.screenshot("options.identify")
        shot = self.wine.screenshot("options.identify.check")
        rows = read_region(shot, left, top, right, bottom)
        colours = {px for row in rows for px in row}
        self.assertIn((255, 255, 255), colours, "the digit's lit segments")
        self.assertIn((0, 0, 0x80), colours, "the number's dark blue ground")
        self.assertEqual(self.fg(), dialog, "the dialog kept the keyboard")
        wait_until(lambda: not self.wine.find_windows("Orvane_frmMonitorNumber", "1")[0]["visible"], 5,
                   message="the number to go")
        self.assertGreaterEqual(time.monotonic() - shown_at, 1.5, "the number went too soon")
        # The way the monitors share the pages, as the list offers it.
        combo = [c for c in self.children(dialog) if c["class"] == "ComboBox" and c["text"] == "一緒に切り替え"]
        self.assertEqual(len(combo), 1, "the monitors' list shows the setting in force")
        self.key("Return")
        wait_until(lambda: not self.wine.find_windows(*CONFIG), 10, message="the options dialog to go")
        self.assertIn(b"\r\nMonitorPages=0\r\nHeldMonitors=\r\n", self.ini())

    def test_pages_fit_at_144_dpi(self):
        reg = self.wine.spawn(["reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                               "/t", "REG_DWORD", "/d", "144", "/f"], "reg")
        reg.wait(60)
        self.start()
        dialog = self.open_options()
        for name in PAGES:
            self.show_page(dialog, name)
            self.wine.screenshot("options.144dpi.page." + name)
            self.assert_children_inside(dialog, name)
        self.show_page(dialog, "色設定")
        self.click_child(self.child(dialog, "背景色"))
        chooser = self.wine.wait_window(*CHOOSER, visible=True, timeout=10)["hwnd"]
        self.wine.screenshot("options.144dpi.chooser")
        self.assert_children_inside(chooser, "the chooser")
        self.key("Escape")


if __name__ == "__main__":
    unittest.main()
