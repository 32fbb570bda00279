"""The program's languages in the real orvane.exe: the Language setting
chooses English or Japanese, an empty one follows the system's (Japanese in
this prefix), and every dialog's captions fit their controls as the system's
own fonts draw them, at 96 and at 144 dots per inch.

Captions are read from the real windows; the screenshots of every dialog
are kept for a person to look at.
"""

import os
import time
import unittest

from harness import DialogDriving, ProgramTestCase, wait_until
from test_backend_contract import contract_exe, run_contract

MAIN = ("OrvaneMain", "Orvane")
CONFIG_CLASS = "Orvane_frmConfig"
CHOOSER_CLASS = "Orvane_frmColorDlg"
CONTROLLER_CLASS = "Orvane_frmWndCtl"
DEBUG_TITLE = "orvaneinternal"

# Each page's label, with a caption only that page shows.
ENGLISH = {
    "title": "Orvane Options",
    "pages": [("General", "Behavior"), ("Display", "Hide the map automatically"), ("Keys", "Hotkeys"),
              ("Colors", "Use the background color"), ("Other", "Relative screen mode"),
              ("Page names", "Names of the pages")],
    "colour_button": "Background", "chooser": "Color",
    "controller_button": "Window Controller", "controller": "Orvane Window Controller",
}
JAPANESE = {
    "title": "Orvane 設定",
    "pages": [("全般設定", "動作設定"), ("表示", "自動的にマップを隠す"), ("キー設定", "ホットキー"),
              ("色設定", "背景色指定を有効にする"), ("その他", "相対画面モード"),
              ("ページ名", "ページの名前")],
    "colour_button": "背景色", "chooser": "色選択",
    "controller_button": "ウィンドウコントローラ", "controller": "Orvane ウィンドウコントローラ",
}


class LanguagesTest(DialogDriving, ProgramTestCase):
    # ---- helpers

    def set_dpi(self, dpi):
        reg = self.wine.spawn(["reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                               "/t", "REG_DWORD", "/d", str(dpi), "/f"], "reg")
        reg.wait(60)

    def start(self, *lines):
        self.write_ini("Key_MENU=77", *lines)
        self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        ini = os.path.join(self.wine.program_dir, "orvane.ini")
        wait_until(lambda: os.path.exists(ini) and b"Key_MENU=77" in self.wine.program_file("orvane.ini"), 10,
                   message="the settings written at start")
        time.sleep(1)

    def open_options(self, title):
        """The system menu's options item: from the menu's bottom, Up twice
        (the order is the same in every language)."""
        popup = self.open_system_menu(self.main)
        left, top, right, bottom = popup["rect"]
        self.wine.mousemove(left + 5, top + 5)
        self.wine.mousemove(right + 40, bottom + 40)
        time.sleep(0.2)
        self.key("Up", "Up", "Return")
        dialog = self.wine.wait_window(CONFIG_CLASS, visible=True, timeout=15)
        self.assertEqual(dialog["title"], title)
        wait_until(lambda: self.fg() == dialog["hwnd"], 5, message="the options dialog to take the foreground")
        return dialog["hwnd"]

    def assert_inside(self, parent, what):
        left, top, right, bottom = self.wine.rect(parent)
        for c in self.children(parent):
            if not c["visible"]:
                continue
            l, t, r, b = c["rect"]
            if c["class"] == "ComboBox":
                b = t + 1  # its window includes the closed drop-down
            self.assertTrue(left <= l and r <= right and top <= t and b <= bottom,
                            f"{c['class']} {c['text']!r} at {c['rect']} leaves {what} {left, top, right, bottom}")

    def walk_dialogs(self, words, shot):
        """Every page of the options dialog, the colour chooser and the window
        controller: their captions in the language of `words`, each shot."""
        dialog = self.open_options(words["title"])
        for label, caption in words["pages"]:
            self.click_child(self.child(dialog, label, "Static"))
            wait_until(lambda: caption in self.visible_texts(dialog), 5, message=f"the page {label!r} to show {caption!r}")
            self.wine.screenshot(f"{shot}.options.{words['pages'].index((label, caption))}")
            self.assert_inside(dialog, f"the page {label!r}")

        self.click_child(self.child(dialog, words["pages"][3][0], "Static"))
        time.sleep(0.3)
        self.click_child(self.child(dialog, words["colour_button"], "Button"))
        chooser = self.wine.wait_window(CHOOSER_CLASS, visible=True, timeout=10)
        self.assertEqual(chooser["title"], words["chooser"])
        time.sleep(0.3)
        self.wine.screenshot(f"{shot}.chooser")
        self.assert_inside(chooser["hwnd"], "the colour chooser")
        self.key("Escape")
        wait_until(lambda: not any(w["visible"] for w in self.wine.find_windows(CHOOSER_CLASS)), 5,
                   message="the chooser to close")

        self.click_child(self.child(dialog, words["controller_button"], "Button"))
        controller = self.wine.wait_window(CONTROLLER_CLASS, visible=True, timeout=10)
        self.assertEqual(controller["title"], words["controller"])
        time.sleep(0.5)
        self.wine.screenshot(f"{shot}.controller")
        self.assert_inside(controller["hwnd"], "the window controller")
        self.key("Escape")
        wait_until(lambda: not any(w["visible"] for w in self.wine.find_windows(CONTROLLER_CLASS)), 5,
                   message="the window controller to close")
        self.key("Escape")
        wait_until(lambda: not any(w["visible"] for w in self.wine.find_windows(CONFIG_CLASS)), 10,
                   message="the options dialog to close")

    def open_debug_window(self, shot):
        """Shift+D on the icon window opens the debug window."""
        left, top, right, bottom = self.wine.rect(self.main)
        self.wine.query("setfg", self.main)
        wait_until(lambda: self.fg() == self.main, 5, message="the icon window raised")
        self.wine.click((left + right) // 2, (top + bottom) // 2)
        time.sleep(0.5)
        self.wine.press_with("shift", "d")
        deb = self.wine.wait_window(title=DEBUG_TITLE, visible=True, timeout=20)
        time.sleep(0.3)
        self.wine.screenshot(f"{shot}.debug")
        self.assert_inside(deb["hwnd"], "the debug window")
        return deb["hwnd"]

    def run_fit_contract(self, dpi):
        lines = run_contract(self, [contract_exe(), "--fit"], "contract-fit")
        for language in ("ja", "en"):
            self.assertIn(f"PASS fit.{language}.{dpi}", lines)

    # ---- tests

    def test_english_chosen_speaks_english_in_every_dialog(self):
        self.start("Language=en")
        self.walk_dialogs(ENGLISH, "lang.en.96")
        deb = self.open_debug_window("lang.en.96")
        texts = self.visible_texts(deb)
        self.assertIn("Refresh", texts)
        self.assertIn("Save", texts)

    def test_an_empty_setting_in_a_japanese_system_speaks_japanese(self):
        self.start("Language=")
        self.walk_dialogs(JAPANESE, "lang.ja.96")
        self.assertIn("\r\nLanguage=\r\n", self.wine.program_file("orvane.ini").decode("cp932"))

    def test_english_chosen_in_the_dialog_applies_at_ok_without_a_restart(self):
        self.start("Language=")
        dialog = self.open_options(JAPANESE["title"])
        language = [c for c in self.children(dialog) if c["class"] == "ComboBox" and c["visible"]
                    and c["text"] == "システムに合わせる"]
        self.assertEqual(len(language), 1, self.visible_texts(dialog))
        left, top, right, _ = language[0]["rect"]
        self.wine.click((left + right) // 2, top + 8)
        time.sleep(0.5)
        # The last item; Return closes the list (under Wine it also reaches
        # the dialog's default button), a second Return is OK.
        self.key("End", "Return")
        time.sleep(0.5)
        if any(w["visible"] for w in self.wine.find_windows(CONFIG_CLASS)):
            self.key("Return")
        wait_until(lambda: not any(w["visible"] for w in self.wine.find_windows(CONFIG_CLASS)), 10,
                   message="the options dialog to close")
        wait_until(lambda: b"\r\nLanguage=en\r\n" in self.wine.program_file("orvane.ini"), 10,
                   message="orvane.ini to hold Language=en")
        # The same program, not restarted, now speaks English.
        self.assertEqual(self.wine.find_windows(*MAIN)[0]["hwnd"], self.main)
        dialog = self.open_options(ENGLISH["title"])
        texts = self.visible_texts(dialog)
        for label, _ in ENGLISH["pages"]:
            self.assertIn(label, texts)
        self.wine.screenshot("lang.applied.options")
        self.key("Escape")

    def test_every_dialog_fits_in_both_languages_at_144_dpi(self):
        self.set_dpi(144)
        self.run_fit_contract(144)
        self.start("Language=en")
        self.walk_dialogs(ENGLISH, "lang.en.144")
        self.open_debug_window("lang.en.144")

    def test_japanese_dialogs_at_144_dpi(self):
        self.set_dpi(144)
        self.start("Language=ja")
        self.walk_dialogs(JAPANESE, "lang.ja.144")


if __name__ == "__main__":
    unittest.main()
