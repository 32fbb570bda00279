"""The settings file orvane.ini beside the real orvane.exe."""

import os
import time
import unittest

import test_options
from harness import ProgramTestCase, WineSession, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
LOAD_FAILED = "設定のロードに失敗しました。初期設定を使用します。"

# The file a first start writes, the same bytes the settings tests check;
# Wine's taskbar lies at the bottom, so the work area (and with it IconLeft and
# IconTop) starts at the top-left corner.
GOLDEN = os.path.join(HERE, "..", "settings", "default_orvane.ini")
MAIN = ("OrvaneMain", "Orvane")


class SettingsFileTest(ProgramTestCase):
    def path(self, name):
        return os.path.join(self.wine.program_dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def expected_default(self):
        m = self.wine.metrics()
        self.assertEqual(m["workarea"][:2], [0, 0], "the golden file assumes the work area at the top-left")
        with open(GOLDEN, "rb") as f:
            return f.read()

    def test_first_start_writes_the_default_file(self):
        proc = self.wine.start_program()
        self.wine.wait_window("OrvaneMain", "Orvane")
        # Written at start, not only at shutdown: read it while the program runs.
        wait_until(lambda: os.path.exists(self.path("orvane.ini")), 10,
                   message="orvane.ini to be written at the first start")
        expected = self.expected_default()
        wait_until(lambda: self.read("orvane.ini") == expected, 5,
                   message="orvane.ini to hold the whole default file")
        self.assertIsNone(proc.poll())

    def test_a_broken_file_is_reported_kept_as_backup_and_replaced_by_defaults(self):
        broken = b"$Config of Orvane version 2.2.1 (55)\r\n\r\n[Action]\r\nvMulti=2\r\nhMulti=99999\r\n"
        with open(self.path("orvane.ini"), "wb") as f:
            f.write(broken)
        with open(self.path("orvane_ini.bak"), "wb") as f:
            f.write(b"an older backup\r\n")

        proc = self.wine.start_program(wait_main=False)
        box = wait_until(lambda: self.wine.query("msgbox-find", "Orvane")[1], 30,
                         message="the message box titled Orvane")[0]
        rc, texts = self.wine.query("msgbox-text", box["hwnd"])
        self.assertEqual(rc, 0, texts)
        self.assertEqual(texts[0]["text"], LOAD_FAILED)

        rc, clicked = self.wine.query("click-button", box["hwnd"], "#1")  # IDOK
        self.assertEqual(rc, 0, clicked)
        wait_until(lambda: not self.wine.query("msgbox-find", "Orvane")[1], 10,
                   message="the message box to close")
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        self.assertIsNone(proc.poll(), "the program goes on with the defaults")
        # The broken file replaced the older backup, and no new file is
        # written until the next save.
        wait_until(lambda: self.read("orvane_ini.bak") == broken, 5,
                   message="orvane_ini.bak to hold the broken file")
        self.assertFalse(os.path.exists(self.path("orvane.ini")), "no new file until a save")

        # The next save, at shutdown, writes the defaults: hMulti back at 3,
        # and the vMulti read before the broken line is a default again too.
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        saved = self.read("orvane.ini").decode("cp932")
        self.assertIn("\r\nhMulti=3\r\n", saved)
        self.assertIn("\r\nvMulti=3\r\n", saved)
        self.assertEqual(self.read("orvane_ini.bak"), broken)


    # ---- values out of range, and another encoding

    def start_with_target(self, ini_bytes):
        """A helper window at 100, 100 on the visible page, then the program
        over a settings file of these bytes. Returns the program, its main
        window, the helper and the helper's rectangle."""
        t = self.wine.open_targets(1)
        helper = t.hwnds[0]
        self.wine.move(helper, 100, 100)
        before = self.wine.rect(helper)
        with open(self.path("orvane.ini"), "wb") as f:
            f.write(ini_bytes)
        proc = self.wine.start_program(wait_main=False)
        return proc, helper, before

    def read_message(self):
        box = wait_until(lambda: self.wine.query("msgbox-find", "Orvane")[1], 30,
                         message="the message box titled Orvane")[0]
        rc, texts = self.wine.query("msgbox-text", box["hwnd"])
        self.assertEqual(rc, 0, texts)
        return box, " ".join(t["text"] for t in texts)

    def close_message(self, box):
        rc, clicked = self.wine.query("click-button", box["hwnd"], "#1")  # IDOK
        self.assertEqual(rc, 0, clicked)
        wait_until(lambda: not self.wine.query("msgbox-find", "Orvane")[1], 10,
                   message="the message box to close")

    def page_key(self, key):
        """A whole page: the move keys with Shift, the page modifier."""
        self.wine.keydown("ctrl", "alt", "shift")
        time.sleep(0.3)
        self.wine.keydown(key)
        time.sleep(0.15)
        self.wine.keyup(key)
        self.wine.keyup("shift", "alt", "ctrl")
        time.sleep(1)

    def check_grid_from_file(self, grid, used):
        ini = f"hMulti={grid}\r\nvMulti=2\r\nVpA=9\r\nKey_MENU=77\r\n".encode("cp932")
        proc, helper, before = self.start_with_target(ini)
        main = self.wine.wait_window(*MAIN)
        time.sleep(2)  # some poll ticks
        self.assertEqual(self.wine.rect(helper), before, "the start leaves the visible window where it was")
        self.assertEqual(self.wine.query("msgbox-find", "Orvane")[1], [], "a corrected value is logged, not asked")
        # A page to the right where the grid has one; the helper goes by the
        # page width and comes back with the page to the left.
        self.page_key("Right")
        moved = self.wine.rect(helper)
        if used > 1:
            self.assertEqual(moved[0], before[0] - 1024, "a page move takes the helper a page away")
        else:
            self.assertEqual(moved, before, "one page across: nothing to move to")
        self.page_key("Left")
        self.assertEqual(self.wine.rect(helper), before)
        self.wine.screenshot(f"settings.grid{grid}")
        self.assertIsNone(proc.poll(), "the program runs on")
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        self.assertEqual(self.wine.rect(helper), before)
        saved = self.read("orvane.ini").decode("cp932")
        self.assertIn(f"\r\nhMulti={used}\r\n", saved)
        self.assertIn("\r\nvMulti=2\r\nInitPos=0\r\n", saved)
        self.assertIn("\r\nVpA=9\r\n", saved)

    def test_a_grid_of_0_in_the_file_becomes_one_page(self):
        self.check_grid_from_file("0", 1)

    def test_a_grid_of_1000_in_the_file_becomes_ten_pages(self):
        self.check_grid_from_file("1000", 10)

    def test_a_utf16_file_is_read_kept_and_written_back(self):
        text = "hMulti=5\r\nvMulti=2\r\nPosName=メモ帳:10,20\r\nnote\r\n"
        original = b"\xff\xfe" + text.encode("utf-16-le")
        proc, helper, before = self.start_with_target(original)
        box, message = self.read_message()
        self.wine.screenshot("settings.utf16.message")
        self.assertIn("UTF-16 LE", message)
        self.assertIn("orvane_ini.bak", message)
        self.close_message(box)
        main = self.wine.wait_window(*MAIN)
        self.assertIsNone(proc.poll())
        self.assertEqual(self.read("orvane_ini.bak"), original, "the user's file, kept as it was")
        # Written back in the code page at once.
        saved = self.read("orvane.ini").decode("cp932")
        self.assertTrue(saved.startswith("$Config of "), saved[:40])
        for line in ("hMulti=5", "vMulti=2", "PosName=メモ帳:10,20", "note"):
            self.assertIn(f"\r\n{line}\r\n", saved)
        self.assertEqual(self.wine.rect(helper), before)
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        self.assertEqual(self.read("orvane_ini.bak"), original)
        self.assertIn("\r\nPosName=メモ帳:10,20\r\n", self.read("orvane.ini").decode("cp932"))


class WideDesktopSession(WineSession):
    # 10 pages of 3200 pixels would reach x 32000, the system's place for
    # minimised windows; 9 pages (28800) are the most that stay clear.
    desktop_size = (3200, 768)


class GridRangeTest(ProgramTestCase):
    """The options dialog on a desktop wide enough for the grid to matter."""

    session_class = WideDesktopSession
    children = test_options.OptionsDialogTest.children
    child = test_options.OptionsDialogTest.child
    click_child = test_options.OptionsDialogTest.click_child
    key = test_options.OptionsDialogTest.key
    open_options = test_options.OptionsDialogTest.open_options
    show_page = test_options.OptionsDialogTest.show_page

    def test_a_grid_beyond_the_coordinate_range_is_refused(self):
        self.write_ini("Key_MENU=77")
        proc = self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1)
        dialog = self.open_options()
        self.show_page(dialog, "全般設定")
        across = min((c for c in self.children(dialog) if c["class"] == "Edit" and c["visible"]),
                     key=lambda c: c["rect"][1])
        self.click_child(across)
        self.key("End", "BackSpace", "1", "0")
        self.click_child(self.child(dialog, "OK", "Button"))
        box = wait_until(lambda: self.wine.query("msgbox-find", "Orvane")[1], 15,
                         message="the message box titled Orvane")[0]
        rc, texts = self.wine.query("msgbox-text", box["hwnd"])
        self.assertEqual(rc, 0, texts)
        message = " ".join(t["text"] for t in texts)
        self.wine.screenshot("settings.grid_refused")
        self.assertIn("横 9 画面 × 縦 10 画面", message)
        rc, clicked = self.wine.query("click-button", box["hwnd"], "#1")
        self.assertEqual(rc, 0, clicked)
        wait_until(lambda: not self.wine.query("msgbox-find", "Orvane")[1], 10, message="the message box to close")
        self.assertTrue(any(w["visible"] for w in self.wine.find_windows(*test_options.CONFIG)),
                        "the dialog stays open")
        # Nine fits: taken, saved, the dialog closed.
        self.click_child(across)
        self.key("End", "BackSpace", "BackSpace", "9")
        self.click_child(self.child(dialog, "OK", "Button"))
        wait_until(lambda: not any(w["visible"] for w in self.wine.find_windows(*test_options.CONFIG)), 15,
                   message="the dialog to close")
        wait_until(lambda: b"\r\nhMulti=9\r\n" in self.read_ini(), 10, message="hMulti=9 saved")
        self.assertIsNone(proc.poll())

    def read_ini(self):
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "rb") as f:
            return f.read()

    def test_a_grid_beyond_the_coordinate_range_in_the_file_is_corrected_at_start(self):
        t = self.wine.open_targets(1)
        helper = t.hwnds[0]
        self.wine.move(helper, 100, 100)
        before = self.wine.rect(helper)
        self.write_ini("hMulti=10", "vMulti=2", "VpA=9")
        proc = self.wine.start_program()
        main = self.wine.wait_window(*MAIN)
        time.sleep(2)
        self.assertEqual(self.wine.rect(helper), before)
        self.assertEqual(self.wine.query("msgbox-find", "Orvane")[1], [], "corrected with a log line, not a message")
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        saved = self.read_ini().decode("cp932")
        self.assertIn("\r\nhMulti=9\r\nvMulti=2\r\n", saved)
        self.assertIn("\r\nVpA=9\r\n", saved)
        self.assertEqual(self.wine.rect(helper), before)


if __name__ == "__main__":
    unittest.main()
