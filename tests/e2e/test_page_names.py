"""Page names in the real orvane.exe: the map's hover label names the page
under the pointer, and the page notice names the page moved to without
taking the keyboard.

Screen 1024 x 768, 3 x 3 pages, the view on the centre page (2, 2).
"""

import time
import unittest

from harness import ProgramTestCase, wait_until

MAIN = ("OrvaneMain", "Orvane")
NOTICE = "Orvane_frmPageNotice"
# Row by row: the centre page and the one right of it have names; a "|" in
# a name is written "\|".
NAMES = "PageNames=||||真ん中|右 \\| R"


class PageNamesTest(ProgramTestCase):
    def start(self, *lines):
        self.write_ini("VpS=0", "MapMoveSnap=1", NAMES, *lines)
        self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1)

    def visible_texts(self, hwnd):
        rc, children = self.wine.query("children", hwnd)
        self.assertEqual(rc, 0)
        return [c["text"] for c in children if "class" in c and c.get("visible")]

    def test_the_hover_label_names_the_page_under_the_pointer(self):
        self.start()
        lader = self.wine.wait_window("Orvane_Lader", visible=True)["hwnd"]
        rc, children = self.wine.query("children", lader)
        self.assertEqual(rc, 0)
        pics = [c for c in children if c.get("class") == "OrvanePicture" and c.get("visible")]
        pic = max(pics, key=lambda c: (c["rect"][2] - c["rect"][0]) * (c["rect"][3] - c["rect"][1]))
        left, top, right, bottom = pic["rect"]
        w, h = right - left, bottom - top

        def point(column, row):  # from 0, the middle of the page's top third
            return left + (2 * column + 1) * w // 6, top + (6 * row + 1) * h // 18

        self.wine.mousemove(*point(2, 1))
        wait_until(lambda: "3, 2: 右 | R" in self.visible_texts(lader), 5,
                   message=lambda: f"the label to name the page right of the view; shown: {self.visible_texts(lader)}")
        self.wine.screenshot("page-names.hover")
        self.wine.mousemove(*point(0, 0))
        wait_until(lambda: not any(t.startswith("1, 1") for t in self.visible_texts(lader)), 5,
                   message="no label over a page without a name")

    def test_the_notice_names_the_page_moved_to_and_never_takes_the_keyboard(self):
        # One helper on the centre page, one on the page to its right: after
        # the move the keyboard goes to the one in sight, as ever.
        t = self.wine.open_targets(2, "--x", 300, "--y", 300)
        here, right = t.hwnds
        self.wine.move(right, 1024 + 300, 300)
        self.start("PageNotice=1")
        left, top, r, _ = self.wine.rect(here)
        self.wine.click((left + r) // 2, top + 10)
        wait_until(lambda: self.fg() == here, 5, message="the helper window to take the keyboard")
        self.hold_hotkey("Right")
        wait_until(lambda: self.wine.rect(here)[0] == 300 - 1024, 10, message="one page to the right")
        wait_until(lambda: any(n["visible"] for n in self.wine.find_windows(NOTICE)), 5,
                   message="the notice to show")
        self.wine.screenshot("page-names.notice")
        found = self.wine.find_windows(NOTICE)[0]
        notice = found["hwnd"]
        l, t_, r, b = found["rect"]
        texts = self.visible_texts(notice)
        wait_until(lambda: self.fg() == right, 5, message=lambda: f"the window in sight to have the keyboard, not {self.fg()}")
        # A click on the notice leaves the keyboard where it is.
        self.wine.click((l + r) // 2, (t_ + b) // 2)
        self.wine.screenshot("page-names.notice-clicked")
        time.sleep(0.3)
        fg = self.fg()
        self.assertEqual(fg, right, f"the keyboard went to {[(w['class'], w['title']) for w in self.wine.find_windows() if w['hwnd'] == fg]}")
        self.assertTrue(found["exstyle"] & 0x08000000, f"no WS_EX_NOACTIVATE: {found['exstyle']:#x}")
        self.assertTrue(found["exstyle"] & 0x8, f"not topmost: {found['exstyle']:#x}")
        self.assertIn("右 | R", texts)
        self.assertTrue(abs((l + r) // 2 - 512) <= 2 and abs((t_ + b) // 2 - 384) <= 2,
                        f"the notice at {l, t_, r, b} is not in the middle of the screen")
        wait_until(lambda: not any(n["visible"] for n in self.wine.find_windows(NOTICE)), 5,
                   message="the notice to go after a second")
        self.assertEqual(self.fg(), right)


if __name__ == "__main__":
    unittest.main()
