"""Messages another program on the desktop can send: forged notifications
that name a foreign window as the control, and a forged DPI change with a
pointer that means nothing. orvane.exe stays alive and answering, and no
window moves.

Every window of the program (the main window and each form, shown or not)
gets each message, posted and sent.
"""

import time
import unittest

from harness import ProgramTestCase, wait_until

WM_NULL = 0x0000
WM_COMMAND = 0x0111
WM_HSCROLL = 0x0114
WM_VSCROLL = 0x0115
WM_CTLCOLORSTATIC = 0x0138
WM_DPICHANGED = 0x02E0
BN_CLICKED = 0
SB_THUMBPOSITION = 4
# User data no program could read as a pointer (not even a canonical address).
FORGED_USER_DATA = 0xDEAD0000DEADBEEF
BAD_POINTER = 0xDEAD0000DEAD0000


def dpi(value):
    return value | (value << 16)


class ForeignMessagesTest(ProgramTestCase):
    def test_forged_messages_neither_crash_the_program_nor_move_any_window(self):
        # A window of another process whose user data is a chosen value, and
        # two plain ones at known places.
        forged = self.wine.open_targets(1, "--userdata", FORGED_USER_DATA, "--x", 600, "--y", 400)
        plain = self.wine.open_targets(2, "--x", 100, "--y", 120, "--step", 200)
        foreign = forged.hwnds[0]
        proc = self.wine.start_program()
        main = self.wine.wait_window("OrvaneMain", "Orvane")
        time.sleep(1.5)  # the first table rebuild and the map's first look at the windows
        ours = [w for w in self.wine.list_windows()
                if w["pid"] == main["pid"] and (w["class"] == "OrvaneMain" or w["class"].startswith("Orvane_"))]
        self.assertGreaterEqual(len(ours), 2, ours)
        others = forged.hwnds + plain.hwnds
        before = {h: self.wine.rect(h) for h in others + [w["hwnd"] for w in ours]}

        messages = [
            ("WM_COMMAND naming a foreign window", WM_COMMAND, (BN_CLICKED << 16) | 1001, foreign),
            ("WM_HSCROLL naming a foreign window", WM_HSCROLL, SB_THUMBPOSITION | (5 << 16), foreign),
            ("WM_VSCROLL naming a foreign window", WM_VSCROLL, SB_THUMBPOSITION | (5 << 16), foreign),
            ("WM_CTLCOLORSTATIC naming a foreign window", WM_CTLCOLORSTATIC, 0x1234, foreign),
            ("WM_DPICHANGED at 144 with a bad rectangle", WM_DPICHANGED, dpi(144), BAD_POINTER),
            ("WM_DPICHANGED at the real 96 with a bad rectangle", WM_DPICHANGED, dpi(96), BAD_POINTER),
            ("WM_DPICHANGED at 144 with no rectangle", WM_DPICHANGED, dpi(144), 0),
        ]
        for name, msg, wp, lp in messages:
            for window in ours:
                for how in ((), ("--send",)):
                    self.wine.query("post", window["hwnd"], msg, wp, lp, *how)
            # Answering: a message sent now is handled, and the process is there.
            for window in ours:
                rc, _ = self.wine.query("post", window["hwnd"], WM_NULL, 0, 0, "--send")
                self.assertEqual(rc, 0, f"{window['class']} does not answer after {name}")
            self.assertIsNone(proc.poll(), f"orvane.exe ended after {name}")
        self.wine.screenshot("foreign_messages.after")

        time.sleep(1.0)
        after = {h: self.wine.rect(h) for h in before}
        self.assertEqual(after, before, "no window moved or changed its size")
        self.assertTrue(self.wine.pid_alive(main["pid"]))
        # Still the same program: a normal end works and gathers.
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(20)


if __name__ == "__main__":
    unittest.main()
