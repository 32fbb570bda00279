"""The Win32 platform layer against the real (Wine) window system.

orv_contract.exe reads windows of its own and of an orvtest.exe process
through the platform interfaces and checks every value; the program's own
windows are then checked from outside.
"""

import os
import unittest

from harness import ProgramTestCase, orvane_exe, wait_until


def contract_exe():
    given = os.environ.get("ORV_CONTRACT_EXE")
    if given:
        return os.path.abspath(given)
    # Beside the program's build: <build>/app/orvane.exe -> <build>/tests/contract/.
    build = os.path.dirname(os.path.dirname(orvane_exe()))
    return os.path.join(build, "tests", "contract", "orv_contract.exe")


def run_contract(test, args, name):
    """Runs the contract program to its end; fails the test on any FAIL line or
    a bad exit, and returns its lines for the caller's own checks."""
    proc = test.wine.spawn(args, name)
    rc = proc.wait(120)
    proc.out.join(5)
    lines = proc.out.history
    failures = [line for line in lines if line.startswith("FAIL")]
    test.assertEqual(failures, [], "\n".join(lines))
    test.assertEqual(rc, 0, "\n".join(lines))
    return lines


class BackendContractTest(ProgramTestCase):
    def test_platform_layer_reads_what_was_created(self):
        exe = contract_exe()
        if not os.path.exists(exe):
            self.fail(f"{exe} is missing: build the Windows configuration first")
        target = self.wine.open_targets(2)
        args = [exe, "--screen", "1024x768", "--workarea", "0,0,1024,748", "--dpi", "96",
                "--codepage", "932"]
        for w in target.windows:
            args += ["--target", w["hwnd"], str(target.pid)]
        lines = run_contract(self, args, "contract")
        self.assertIn("RESULT 0 failure(s)", lines)
        # Every kind of check ran: in-process windows, the other process, metrics, files, forms.
        for prefix in ("PASS own.", "PASS snapshot.", "PASS target2.", "PASS metrics.", "PASS measure.",
                       "PASS files.", "PASS ui.", "PASS fit.ja.96", "PASS fit.en.96", "PASS icon.mask.as_drawn", "PASS icon.alpha.as_drawn"):
            self.assertTrue(any(line.startswith(prefix) for line in lines), prefix)

    def test_program_windows_as_other_programs_see_them(self):
        proc = self.wine.start_program()
        main = self.wine.find_windows("OrvaneMain", "Orvane")[0]
        map_window = self.wine.wait_window("Orvane_Lader", "Orvane", visible=True)
        self.assertEqual(map_window["pid"], main["pid"])
        self.assertEqual(map_window["exe"].lower(), "orvane.exe")
        # An untitled tool window without a taskbar button, fixed in size by
        # the default MapResizable 1; the main window is a hidden captionless
        # tool window.
        self.assertTrue(map_window["exstyle"] & 0x80, hex(map_window["exstyle"]))
        self.assertNotEqual(map_window["style"] & 0x00C00000, 0x00C00000, hex(map_window["style"]))
        self.assertFalse(map_window["style"] & 0x00040000, hex(map_window["style"]))
        self.assertTrue(main["exstyle"] & 0x80, hex(main["exstyle"]))
        self.assertNotEqual(main["style"] & 0x00C00000, 0x00C00000, hex(main["style"]))
        self.assertIsNone(proc.poll())
        # WM_CLOSE to the main window ends the program, map window included.
        self.assertTrue(self.wine.close_window(main["hwnd"]))
        proc.wait(15)
        wait_until(lambda: not self.wine.find_windows("Orvane_Lader"), 5, message="the map window to go")


if __name__ == "__main__":
    unittest.main()
