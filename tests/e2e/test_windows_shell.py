"""The real orvane.exe beside windows shaped as the shell of Windows 10 and 11
has them.

Screen 1024 x 768, the default 3 x 3 pages, the view on the centre page.
Wine has no taskbar on a second monitor; a window of the class the system
gives that taskbar (Shell_SecondaryTrayWnd), where a monitor right of the
primary would put it, is what the program would meet there.
"""

import time

from harness import ProgramTestCase, wait_until


class WindowsShellTest(ProgramTestCase):
    def main_window(self):
        return self.wine.wait_window("OrvaneMain", "Orvane")

    def test_a_secondary_taskbar_never_moves_with_the_pages_or_at_exit(self):
        # On the page right of the view, as a right monitor's taskbar lies:
        # taken for a window, a page move right would bring it to x 76 and the
        # exit would gather it onto the screen.
        bar = self.wine.open_targets(1, "--class", "Shell_SecondaryTrayWnd", "--title", "bar", "--popup",
                                     "--x", 1100, "--y", 700, "--w", 600, "--h", 40)
        app = self.wine.open_targets(1, "--x", 300, "--y", 200, "--w", 240, "--h", 160)
        bar_rect = self.wine.rect(bar.hwnds[0])
        proc = self.wine.start_program()
        main = self.main_window()
        time.sleep(1.5)
        self.hold_hotkey("Right", "shift")
        wait_until(lambda: self.wine.rect(app.hwnds[0])[0] == 300 - 1024, 10, message="the page move to the right")
        time.sleep(0.5)
        self.wine.screenshot(self.id().split(".", 1)[-1] + ".moved")
        self.assertEqual(self.wine.rect(bar.hwnds[0]), bar_rect, "the page move took the taskbar along")

        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)
        wait_until(lambda: self.wine.rect(app.hwnds[0])[:2] == (300, 200), 10, message="the window gathered")
        time.sleep(0.5)
        self.assertEqual(self.wine.rect(bar.hwnds[0]), bar_rect, "the exit gathered the taskbar")
