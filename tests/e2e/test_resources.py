"""What the built orvane.exe carries: icon, manifest and version strings."""

import unittest

from harness import ProgramTestCase, orvane_exe, windows_path


class ResourcesTest(ProgramTestCase):
    def test_exe_carries_icon_manifest_and_version(self):
        rc, objs = self.wine.query("resources", windows_path(orvane_exe()))
        self.assertEqual(rc, 0, objs)
        res = objs[0]
        self.assertEqual(res["icon_sizes"], [16, 32, 48])
        for key in ("manifest", "per_monitor_v2", "common_controls_6", "as_invoker"):
            self.assertEqual(res[key], 1, key)
        for key, want in [("FileDescription", "Orvane"), ("ProductName", "Orvane"),
                          ("FileVersion", "2.2.1"), ("ProductVersion", "2.2.1")]:
            self.assertEqual(res.get(key), want, key)


if __name__ == "__main__":
    unittest.main()
