"""Start-up and shutdown of the real orvane.exe."""

import time
import unittest

from harness import ProgramTestCase, wait_until


class StartupTest(ProgramTestCase):
    def main_windows(self):
        return self.wine.find_windows("OrvaneMain", "Orvane")

    def orvane_processes(self):
        rc, procs = self.wine.query("procs")
        return [p for p in procs if p["exe"].lower() == "orvane.exe"]

    def test_starts_with_its_main_window(self):
        proc = self.wine.start_program()
        main = self.main_windows()
        self.assertEqual(len(main), 1)
        self.assertEqual(main[0]["exe"].lower(), "orvane.exe")
        self.assertIsNone(proc.poll())
        # The main window is the icon window: by default it comes out as a
        # small tile without a caption (the taskbar never lists it).
        left, top, right, bottom = self.wine.rect(main[0]["hwnd"])
        self.assertLess(right - left, 64)
        self.assertLess(bottom - top, 64)
        self.assertNotEqual(main[0]["style"] & 0x00C00000, 0x00C00000, "no caption")

    def test_a_second_start_ends_at_once_and_leaves_one_instance(self):
        first = self.wine.start_program()
        main = self.main_windows()[0]
        started = time.monotonic()
        second = self.wine.start_program(wait_main=False)
        wait_until(lambda: second.poll() is not None, 10, message="the second instance to end")
        self.assertLess(time.monotonic() - started, 10)
        self.assertIsNone(first.poll(), "the first instance must keep running")
        self.assertEqual([w["hwnd"] for w in self.main_windows()], [main["hwnd"]])
        # The first instance's guardian is its child, not an instance.
        self.assertEqual([p["pid"] for p in self.orvane_processes() if p["parent"] != main["pid"]], [main["pid"]])

    def test_wm_close_to_the_main_window_ends_the_process(self):
        proc = self.wine.start_program()
        main = self.main_windows()[0]
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(10)
        wait_until(lambda: not self.orvane_processes(), 5, message="orvane.exe to be gone")
        self.assertEqual(self.main_windows(), [])
        # Shutdown saves the settings beside the program.
        ini = self.wine.program_file("orvane.ini", "cp932")
        self.assertTrue(ini.startswith("$Config of "), ini[:80])


if __name__ == "__main__":
    unittest.main()
