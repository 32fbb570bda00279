"""The download: scripts/package.sh makes orvane-VERSION-win64.zip from the
build under test; unpacked into a folder of its own, its programs carry the
version of the top CMakeLists.txt in their file properties, start from there,
and keep their settings there (nothing is installed).
"""

import os
import re
import subprocess
import time
import unittest
import zipfile

from harness import WINE, ProgramTestCase, orvane_exe, wait_until, windows_path

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(Orvane VERSION ([0-9.]+)", f.read()).group(1)


class PackageTest(ProgramTestCase):
    def package(self):
        out = os.path.join(self.wine.dir, "dist")
        build = os.path.dirname(os.path.dirname(orvane_exe()))
        env = dict(os.environ, ORVANE_PACKAGE_NO_BUILD="1")
        done = subprocess.run(["bash", os.path.join(ROOT, "scripts", "package.sh"), build, out], env=env,
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.strip()

    def orvanec(self, folder, *words):
        done = subprocess.run([WINE, os.path.join(folder, "orvanec.exe"), *words], env=self.wine.env,
                              capture_output=True, timeout=30, cwd=folder)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")

    def test_the_download_runs_from_a_folder_of_its_own(self):
        version = project_version()
        zip_path = self.package()
        self.assertEqual(os.path.basename(zip_path), f"orvane-{version}-win64.zip")
        folder_name = f"orvane-{version}"
        with zipfile.ZipFile(zip_path) as z:
            names = sorted(z.namelist())
            self.assertEqual(names, sorted(f"{folder_name}/{n}" for n in (
                "orvane.exe", "orvanec.exe", "README.txt", "README-ja.txt", "LICENSE.txt")))
            licence = z.read(f"{folder_name}/LICENSE.txt").decode("utf-8")
            self.assertIn("MIT License", licence)
            self.assertIn("Copyright (c) 2027 The Orvane developers", licence)
            self.assertIn("ライセンス", z.read(f"{folder_name}/README-ja.txt").decode("utf-8"))
            unpacked = os.path.join(self.wine.dir, "unpacked")
            z.extractall(unpacked)
        folder = os.path.join(unpacked, folder_name)

        # The version in both programs' file properties.
        for exe, description in (("orvane.exe", "Orvane"), ("orvanec.exe", "Orvane console companion")):
            rc, objs = self.wine.query("resources", windows_path(os.path.join(folder, exe)))
            self.assertEqual(rc, 0, objs)
            for key, want in (("FileDescription", description), ("FileVersion", version),
                              ("ProductVersion", version)):
                self.assertEqual(objs[0].get(key), want, f"{exe} {key}")

        rc, out, err = self.orvanec(folder, "version")
        self.assertEqual((rc, out.strip()), (0, f"Orvane version {version}"), err)

        # Started there, it runs and keeps its settings beside itself.
        proc = self.wine.spawn([os.path.join(folder, "orvane.exe")], "orvane-unpacked", cwd=folder)
        wait_until(lambda: proc.poll() is not None or self.wine.find_windows("OrvaneMain", "Orvane"), 30,
                   message="the unpacked orvane.exe to show its main window")
        self.assertIsNone(proc.poll(), "the unpacked orvane.exe ended at start")
        time.sleep(1.0)
        self.wine.screenshot("package.running")
        rc, _, err = self.orvanec(folder, "exit")
        self.assertEqual(rc, 0, err)
        proc.wait(15)
        self.assertEqual(proc.returncode, 0)
        with open(os.path.join(folder, "orvane.ini"), "rb") as f:
            self.assertTrue(f.read().startswith(b"$Config of Orvane version " + version.encode()))
        self.assertFalse(os.path.exists(os.path.join(self.wine.program_dir, "orvane.ini")),
                         "nothing written outside the unpacked folder")


if __name__ == "__main__":
    unittest.main()
