"""The settings file orvane.ini beside the real orvane.exe."""

import glob
import os
import unittest

from harness import WineTestCase, orvane_exe, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
LOAD_FAILED = "設定のロードに失敗しました。初期設定を使用します。"

# The file a first start writes, with the icon window's place (IconLeft,
# IconTop, twips) left open: it is the work area's top-left corner.
DEFAULT_FILE = """$Config of Orvane version 2.2.1 (55)

[Action]
VDispMode=0
Pull=16
hMulti=3
vMulti=3
InitPos=0
Interval=200
AutoMove=1
TaskBarSense=1
AutoMoveSnap=1
MapMoveSnap=0
JumpOnDClk=1
VpS=1
VpA=5
VpD=20
MapAnimation=1
AnimationType=0
Mikire=2
XPFolderWnd=0
OutWindow=0

[Visual Settings]
IconVis=1
IconLeft={icon_left}
IconTop={icon_top}
IconFix=0
MapLeft=555
MapTop=0
MapResizable=1
MapWidth=3225
MapHeight=2505
MapButtons=1
AutoPos=1
TrayIcon=1
Caret=0
CaretSpacing=0
TakeSticked=1
Transparency=100
TopMost=1

[Map View]
ColorMode=0
DeskColor=A56E3A
FrameColor=FFFFFF
WindowFrames=0
SplitEnabled=1
SplitMode=0
SplitColor=000000
Frame_Norm=F0F0F0
Frame_Grad=808080
Frame_Act=A00000
Frame_Fix=0020FF
Frame_Light=FFFFFF
Frame_Shadow=000000

[Action Keys]
KeyMask=6
KeyEnabled=1
MoveMask=6
MoveEnabled=1
PageMask=1
DragWindow=1
Key_UP=38
Key_DOWN=40
Key_LEFT=37
Key_RIGHT=39
Key_INIT=71
Key_DISP=80
Key_FULL=76
Key_EXIT=88
Key_MENU=121
JumpKeyCode0=48
JumpKeyCode1=49
JumpKeyCode2=50
JumpKeyCode3=51
JumpKeyCode4=52
JumpKeyCode5=53
JumpKeyCode6=54
JumpKeyCode7=55
JumpKeyCode8=56
JumpKeyCode9=57

[Per Window Controls]

"""


def golden_default_file():
    """The settings tests' own golden file of the first start, when there is one."""
    for path in sorted(glob.glob(os.path.join(HERE, "..", "settings", "**", "*default*.ini"),
                                 recursive=True)):
        with open(path, "rb") as f:
            return path, f.read()
    return None, None


class SettingsFileTest(WineTestCase):
    def setUp(self):
        if not os.path.exists(orvane_exe()):
            self.fail(f"{orvane_exe()} is missing: the program is not built")
        super().setUp()

    def path(self, name):
        return os.path.join(self.wine.program_dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def expected_default(self):
        m = self.wine.metrics()
        twips = 1440 // m["dpi"]
        left, top = m["workarea"][:2]
        text = DEFAULT_FILE.format(icon_left=left * twips, icon_top=top * twips)
        return text.replace("\n", "\r\n").encode("cp932")

    def test_first_start_writes_the_default_file(self):
        proc = self.wine.start_program()
        self.wine.wait_window("OrvaneMain", "Orvane")
        # Written at start, not only at shutdown: read it while the program runs.
        wait_until(lambda: os.path.exists(self.path("orvane.ini")), 10,
                   message="orvane.ini to be written at the first start")
        expected = self.expected_default()
        wait_until(lambda: self.read("orvane.ini") == expected, 5,
                   message="orvane.ini to hold the whole default file")
        golden_path, golden = golden_default_file()
        if golden is not None:
            self.assertEqual(self.read("orvane.ini"), golden, f"differs from {golden_path}")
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
