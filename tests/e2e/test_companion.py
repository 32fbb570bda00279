"""orvanec.exe, the console companion, against the real orvane.exe: page
moves, the carry and the send, the status JSON, the watch of a key's page
move, and its exit codes.

Screen 1024 x 768, 3 x 3 pages; the view starts on the centre page (2, 2),
virtual (1024, 768). Two helper windows at screen (300, 300).
"""

import json
import os
import shutil
import subprocess
import time
import unittest

from harness import WINE, ProgramTestCase, orvane_exe, wait_until

MAIN = ("OrvaneMain", "Orvane")


def companion_exe():
    return os.path.join(os.path.dirname(orvane_exe()), "orvanec.exe")


class CompanionTest(ProgramTestCase):
    def orvanec(self, *words, timeout=30):
        exe = os.path.join(self.wine.program_dir, "orvanec.exe")
        if not os.path.exists(exe):
            shutil.copy2(companion_exe(), exe)
        done = subprocess.run([WINE, exe, *map(str, words)], env=self.wine.env, capture_output=True,
                              timeout=timeout, cwd=self.wine.program_dir)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")

    def status(self):
        rc, out, err = self.orvanec("status")
        self.assertEqual(rc, 0, err)
        lines = out.splitlines()
        self.assertEqual(len(lines), 1, out)
        return json.loads(lines[0])

    def window(self, status, hwnd):
        found = [w for w in status["windows"] if w["handle"] == int(hwnd, 16)]
        self.assertEqual(len(found), 1, f"{hwnd} in {status['windows']!r}")
        return found[0]

    def start(self, n=2):
        t = self.wine.open_targets(n, "--x", 300, "--y", 300)
        self.wine.start_program()
        self.main = self.wine.wait_window(*MAIN)["hwnd"]
        time.sleep(1.5)  # start-up's move and the first poll ticks
        return t

    def test_exit_codes_when_not_running_and_for_bad_arguments(self):
        rc, _, err = self.orvanec("status")
        self.assertEqual(rc, 1)
        self.assertIn("Orvane is not running", err)
        rc, _, err = self.orvanec("fly", "away")
        self.assertEqual(rc, 2)
        self.assertIn("usage: orvanec", err)
        self.start(1)
        rc, _, err = self.orvanec("page", "4", "1")
        self.assertEqual(rc, 2, "a page the 3 x 3 grid does not have")
        self.assertIn("page outside the grid", err)
        self.assertIn("usage: orvanec", err)
        self.assertEqual(self.status()["page"], [2, 2])

    def test_page_move_carry_send_and_status(self):
        t = self.start()
        a, b = t.hwnds
        ax, ay = self.wine.rect(a)[:2]
        bx, by = self.wine.rect(b)[:2]
        first = self.status()
        self.assertEqual(first["grid"], [3, 3])
        self.assertEqual(first["page"], [2, 2])
        self.assertEqual(first["view"], [1024, 768])
        self.assertEqual(first["monitors"][0]["area"], [0, 0, 1024, 768])
        self.assertEqual(self.window(first, a)["page"], [2, 2])
        self.assertFalse(self.window(first, a)["stays"])

        rc, _, err = self.orvanec("page", 3, 2)
        self.assertEqual(rc, 0, err)
        # Answered once the move is made: the windows are a page to the left.
        self.assertEqual(self.wine.rect(a)[:2], (ax - 1024, ay))
        s = self.status()
        self.assertEqual(s["page"], [3, 2])
        self.assertEqual(self.window(s, a)["page"], [2, 2], "the window stays on its page")

        rc, _, err = self.orvanec("move", "left")
        self.assertEqual(rc, 0, err)
        self.assertEqual(self.wine.rect(a)[:2], (ax, ay))
        self.assertEqual(self.status()["page"], [2, 2])

        # The carry takes the active window along.
        left, top, right, _ = self.wine.rect(a)
        self.wine.click((left + right) // 2, top + 10)
        wait_until(lambda: self.fg() == a, 10, message="the helper window in front")
        time.sleep(1)
        rc, _, err = self.orvanec("carry", "right")
        self.assertEqual(rc, 0, err)
        self.assertEqual(self.wine.rect(a)[:2], (ax, ay), "the carried window kept its place on the screen")
        # Answered once the other programs' windows are where they were sent.
        self.assertEqual(self.wine.rect(b)[:2], (bx - 1024, by))
        s = self.status()
        self.assertEqual(s["page"], [3, 2])
        self.assertEqual(self.window(s, a)["page"], [3, 2])
        self.assertEqual(self.window(s, b)["page"], [2, 2])

        # Send: the active window to the top-left page, the view stays.
        wait_until(lambda: self.fg() == a, 10, message="the carried window still in front")
        rc, _, err = self.orvanec("send", 1, 1)
        self.assertEqual(rc, 0, err)
        self.assertEqual(self.wine.rect(a)[:2], (ax - 2 * 1024, ay - 768), "the window sent to page (1, 1)")
        s = self.status()
        self.assertEqual(s["page"], [3, 2])
        self.assertEqual(self.window(s, a)["page"], [1, 1])
        self.wine.screenshot("companion.after-send")

    def test_watch_sees_a_page_move_by_keys(self):
        self.start(1)
        exe = os.path.join(self.wine.program_dir, "orvanec.exe")
        shutil.copy2(companion_exe(), exe)
        watch = self.wine.spawn([exe, "watch"], "watch", cwd=self.wine.program_dir)
        time.sleep(1)
        self.assertIsNone(watch.poll(), "watch runs until ended")
        self.wine.keydown("ctrl", "alt")
        try:
            time.sleep(0.6)  # the tile comes forward
            self.wine.keydown("Right")
            time.sleep(0.3)
            self.wine.keyup("Right")
        finally:
            self.wine.keyup("alt", "ctrl")
        line = watch.out.json_until(lambda o: "page" in o, 10, "a watch line")
        # Ctrl+Alt+Right is the small step: 32 pixels, still the centre page.
        self.assertEqual(line["cause"], "key")
        self.assertEqual(line["view"], [1024 + 32, 768])
        self.assertEqual(line["page"], [2, 2])
        rc, _, err = self.orvanec("page", 1, 1)
        self.assertEqual(rc, 0, err)
        line = watch.out.json_until(lambda o: "page" in o, 10, "the companion's move")
        self.assertEqual(line, {"page": [1, 1], "view": [0, 0], "cause": "companion", "command": "page"})
        # A watcher that dies leaves the program answering.
        watch.kill()
        watch.wait(10)
        self.assertEqual(self.status()["page"], [1, 1])

    def test_exit_answers_before_the_program_ends(self):
        t = self.start(1)
        program = self.wine.procs[-1]
        self.assertEqual(self.orvanec("page", 1, 1)[0], 0)
        rc, _, err = self.orvanec("exit")
        self.assertEqual(rc, 0, err)
        wait_until(lambda: program.poll() is not None, 20, message="orvane.exe to end")
        # Shutdown gathers: the helper window is back in sight.
        left, top = self.wine.rect(t.hwnds[0])[:2]
        self.assertTrue(0 <= left < 1024 and 0 <= top < 768, f"the window at {left}, {top}")
        rc, _, err = self.orvanec("status")
        self.assertEqual(rc, 1)
        self.assertIn("Orvane is not running", err)


if __name__ == "__main__":
    unittest.main()
