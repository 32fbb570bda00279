"""Per-window rules and the window controller in the real orvane.exe.

Screen 1024 x 768 with the default 3 x 3 pages: the view starts at virtual
(1024, 768), so a rule's virtual (x, y) is the screen point (x - 1024, y - 768).
"""

import time
import unittest

from harness import ProgramTestCase, wait_until

MAIN = ("OrvaneMain", "Orvane")
CONTROLLER = "Orvane ウィンドウコントローラ"
VIEW = (1024, 768)


class RulesTest(ProgramTestCase):
    # ---- helpers

    def ini_text(self):
        return self.wine.program_file("orvane.ini").decode("cp932")

    def start(self):
        proc = self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1.5)  # start-up and the warm-up of the poll tick
        return proc

    def top_left(self, hwnd):
        return tuple(self.wine.rect(hwnd)[:2])

    def wait_top_left(self, hwnd, expected, what, timeout=10):
        try:
            wait_until(lambda: self.top_left(hwnd) == expected, timeout, message=what)
        except AssertionError as e:
            raise AssertionError(f"{e}: expected {expected}, got {self.top_left(hwnd)}") from None

    def open_controller(self):
        menu = self.open_system_menu(self.main)
        # Keys reach a popup once the pointer has been over it; from a fresh
        # popup Up goes to the last item: Exit, Options, Window controller.
        left, top, _, _ = menu["rect"]
        self.wine.mousemove(left + 2, top + 2)
        time.sleep(0.3)
        for key in ("Up", "Up", "Up", "Return"):
            self.wine.xdotool("key", key)
            time.sleep(0.15)
        return self.wine.wait_window(title=CONTROLLER, visible=True, timeout=10)

    def controls(self, dialog):
        """The dialog's controls in tab order; list items under "items"."""
        rc, objs = self.wine.query("children", dialog)
        self.assertEqual(rc, 0, objs)
        out = []
        for o in objs:
            if "list" in o:
                out[-1].setdefault("items", []).append(o)
            else:
                out.append(o)
        return out

    def control(self, dialog, cls, text=None, nth=0):
        found = [c for c in self.controls(dialog)
                 if c["class"].lower() == cls.lower() and (text is None or c["text"] == text)]
        self.assertGreater(len(found), nth, f"no {cls} {text!r} in the dialog")
        return found[nth]

    def rule_rows(self, dialog):
        """The rows of the rule list, the dialog's second list box."""
        lists = [c for c in self.controls(dialog) if c["class"].lower() == "listbox"]
        return [i["text"] for i in lists[1].get("items", [])]

    def click_control(self, c, dx=None, dy=None):
        left, top, right, bottom = c["rect"]
        self.wine.click(left + (dx if dx is not None else (right - left) // 2),
                        top + (dy if dy is not None else (bottom - top) // 2))
        time.sleep(0.3)

    def keys(self, *keys):
        for key in keys:
            self.wine.xdotool("key", key)
            time.sleep(0.15)

    # ---- tests

    def test_start_position_places_a_new_window_and_position_control_puts_one_back(self):
        self.write_ini("PosClass=OrvPos:1324,968", "StayClass=OrvStay:1124,868")
        self.start()

        # A window that opens, and comes to the front as a new window does.
        placed = self.wine.open_targets(1, "--class", "OrvPos", "--x", 600, "--y", 400).hwnds[0]
        self.wine.query("setfg", placed)
        self.wait_top_left(placed, (300, 200), "the new window at its start position")
        # Once it is no longer new, the user may put it anywhere.
        time.sleep(2)
        self.wine.move(placed, 650, 420)
        time.sleep(1.5)
        self.assertEqual(self.top_left(placed), (650, 420), "a start position acts only on a new window")

        held = self.wine.open_targets(1, "--class", "OrvStay", "--x", 500, "--y", 300).hwnds[0]
        self.wine.query("setfg", held)
        self.wait_top_left(held, (100, 100), "the window at its controlled position")
        self.wine.move(held, 700, 450)  # another program moves it
        self.wait_top_left(held, (100, 100), "the window put back", timeout=5)
        self.wine.screenshot("rules.enforced")

    def test_controller_registers_a_rule_with_mouse_and_keyboard_and_save_writes_it(self):
        self.write_ini("Key_MENU=77")
        pick = self.wine.open_targets(1, "--class", "OrvPick", "--title", "pick me",
                                      "--x", 300, "--y", 200).hwnds[0]
        self.start()
        dialog = self.open_controller()["hwnd"]
        time.sleep(0.5)
        self.wine.screenshot("rules.controller-open")

        lists = [c for c in self.controls(dialog) if c["class"].lower() == "listbox"]
        rows = [i["text"] for i in lists[0].get("items", [])]
        self.assertIn(' "pick me                 "  (OrvPick/orvtest.exe)', rows)

        # Page "絶対位置制御" from the drop-down, by mouse and arrow keys.
        self.click_control(self.control(dialog, "ComboBox", "対象外"))
        self.keys("Down", "Down", "Return")
        self.control(dialog, "ComboBox", "絶対位置制御")

        # The helper's row, chosen with the keyboard inside the list.
        self.click_control(lists[0], dx=20, dy=8)
        self.keys("Home", *["Down"] * rows.index(' "pick me                 "  (OrvPick/orvtest.exe)'))
        wait_until(lambda: self.control(dialog, "Static", "1324,968"), 5,
                   message="the selected window's virtual position")

        self.click_control(self.control(dialog, "Button", "登録↓"))
        # A rule typed by name, registered with Enter in the name box.
        self.click_control(self.control(dialog, "Edit"))
        self.wine.xdotool("type", "--delay", "60", "Typed:5,6")
        self.keys("Return")
        self.assertEqual(self.rule_rows(dialog), ["*OrvPick:1324,968", "*Typed:5,6"])
        self.wine.screenshot("rules.controller-rows")

        # Tab order and the category labels by keyboard: from "削除" (nothing
        # selected, so it deletes nothing) back over "有効・無効" and "登録↓"
        # to "タイトル", whose Space shows the title rows (none yet).
        self.click_control(self.control(dialog, "Button", "削除"))
        self.keys("shift+Tab", "shift+Tab", "shift+Tab", "space")
        wait_until(lambda: not self.rule_rows(dialog), 5, message="the title rows shown")
        border = 0x00800000  # WS_BORDER marks the current category
        self.assertTrue(self.control(dialog, "Static", "タイトル")["style"] & border)
        self.assertFalse(self.control(dialog, "Static", "クラス名")["style"] & border)
        self.wine.screenshot("rules.controller-title-category")
        self.keys("shift+Tab", "space")
        wait_until(lambda: len(self.rule_rows(dialog)) == 2, 5, message="the class-name rows back")

        self.click_control(self.control(dialog, "Button", "Save"))
        wait_until(lambda: "StayClass=OrvPick:1324,968\r\nStayClass=Typed:5,6\r\n" in self.ini_text(), 5,
                   message="the rules in orvane.ini")

        # Saved rules are in force at once.
        self.wine.move(pick, 600, 400)
        self.wait_top_left(pick, (300, 200), "the registered window held at its place", timeout=5)

        # Escape closes the dialog.
        self.click_control(self.control(dialog, "Edit"))
        self.keys("Escape")
        wait_until(lambda: not self.wine.find_windows(title=CONTROLLER), 5, message="the dialog closed")

    def exit_program(self, proc):
        menu = self.open_system_menu(self.main)
        left, top, _, _ = menu["rect"]
        self.wine.mousemove(left + 2, top + 2)
        time.sleep(0.3)
        self.keys("Up", "Return")  # the last item: end Orvane
        proc.wait(20)

    def test_a_start_position_from_the_map_menu_leaves_the_open_window_alone_at_each_start(self):
        # Frames: the whole mark takes the click. The pages of the exit are
        # not brought back here: the starts must show what the start
        # position does to a window already open, alone.
        self.write_ini("Key_MENU=77", "WindowFrames=1", "RestorePages=0")
        # On the page below-right of the view: virtual (2144, 1616).
        target = self.wine.open_targets(1, "--class", "OrvReg", "--x", 1120, "--y", 848,
                                        "--w", 300, "--h", 200).hwnds[0]
        proc = self.start()
        lader = self.wine.wait_window("Orvane_Lader", visible=True)["hwnd"]
        _, objs = self.wine.query("children", lader)
        pic = max((c for c in objs if c.get("class") == "OrvanePicture" and c.get("visible")),
                  key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))
        left, top, right, bottom = pic["rect"]
        # The map shows 3 x 3 pages of 1024 x 768; the window's middle is virtual (2294, 1716).
        self.wine.click(left + (right - left) * 2294 // 3072, top + (bottom - top) * 1716 // 2304, button=3)
        wait_until(lambda: any(w["visible"] for w in self.wine.find_windows("#32768")), 5,
                   message="the window menu")
        # The window's submenu; its fourth item "起動時にこの位置へ", then "クラス登録".
        self.keys("Down", "Right", "Down", "Down", "Down", "Right")
        self.wine.screenshot("rules.map-menu-start-position")
        self.keys("Return")
        time.sleep(0.5)
        self.exit_program(proc)
        self.assertIn("PosClass=OrvReg:2144,1616\r\n", self.ini_text())
        # The end gathered it onto the visible page, keeping its place within its page.
        gathered = (1120 + 1024 - 2048, 848 + 768 - 1536)
        self.assertEqual(self.top_left(target), gathered)

        # Twice: each start leaves the window where the user sees it.
        for n in (1, 2):
            proc = self.start()
            time.sleep(1.5)
            self.assertEqual(self.top_left(target), gathered, f"start {n}")
            self.exit_program(proc)
        self.wine.screenshot("rules.start-position-after-restart")

        # A window of the class that opens while the program runs goes to the registered place.
        self.start()
        placed = self.wine.open_targets(1, "--class", "OrvReg", "--x", 300, "--y", 250).hwnds[0]
        self.wine.query("setfg", placed)
        self.wait_top_left(placed, (1120, 848), "the new window at its start position")

    def test_controller_fits_its_contents_at_144_dpi(self):
        reg = self.wine.spawn(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                               "/t", "REG_DWORD", "/d", "144", "/f"], "reg")
        reg.wait(60)
        self.write_ini("Key_MENU=77")
        self.start()
        found = self.open_controller()
        time.sleep(0.5)
        self.wine.screenshot("rules.controller-144dpi")
        left, top, right, bottom = found["rect"]
        boxes = [c["rect"] for c in self.controls(found["hwnd"])]
        self.assertEqual(len(boxes), 21)
        for b in boxes:
            self.assertTrue(left < b[0] < b[2] < right and top < b[1] < b[3] < bottom,
                            f"control {b} outside the dialog {found['rect']}")
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                overlap = a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
                self.assertFalse(overlap, f"controls {a} and {b} overlap")
        # The layout grew with the dots per inch: 640 pixels of layout at 96.
        self.assertGreaterEqual(right - left, 960)


if __name__ == "__main__":
    unittest.main()
