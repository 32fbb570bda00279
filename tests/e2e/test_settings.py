"""The settings file orvane.ini beside the real orvane.exe."""

import os
import unittest

from harness import ProgramTestCase, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
LOAD_FAILED = "設定のロードに失敗しました。初期設定を使用します。"

# The file a first start writes, the same bytes the settings tests check;
# Wine's taskbar lies at the bottom, so the work area (and with it IconLeft and
# IconTop) starts at the top-left corner.
GOLDEN = os.path.join(HERE, "..", "settings", "default_orvane.ini")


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


if __name__ == "__main__":
    unittest.main()
