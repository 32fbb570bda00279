"""scripts/run.sh as a user runs it: headless (no DISPLAY), with the demo.

Orvane's end, by its exit key or by Ctrl-C in the script, must leave the
desktop and every other program in it running; only `run.sh --stop` ends
them. The script runs on the already built executables in a private run
folder (ORVANE_RUN_DIR), so nothing is built or installed here, and it makes
its own private Xvfb, as it does for a user without a display.
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import harness

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.environ.get("ORVANE_RUN_SCRIPT", os.path.join(ROOT, "scripts", "run.sh"))
DEMO_PAGES = ("1", "3", "6", "8")


def wine_processes(prefix, needle):
    """Linux ids of the processes of this prefix whose command line has needle."""
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                if f"WINEPREFIX={prefix}".encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{name}/cmdline", "rb") as f:
                if needle.encode() in f.read():
                    found.append(int(name))
        except OSError:
            pass
    return found


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        for exe in (harness.orvane_exe(), harness.orvtest_exe()):
            if not os.path.exists(exe):
                self.fail(f"{exe} is missing: build the Windows configuration first")
        os.makedirs(harness.work_dir(), exist_ok=True)
        self.dir = tempfile.mkdtemp(prefix="run-script-", dir=harness.work_dir())
        self.prefix = os.path.join(self.dir, "run-prefix")
        # The cached test prefix has the same desktop settings the script
        # writes; a copy saves the script its ten seconds of wineboot.
        template = harness.template_prefix()
        subprocess.run(["cp", "-al", template, self.prefix], check=True)
        for name in os.listdir(template):
            if name.endswith(".reg"):
                subprocess.run(["cp", "--remove-destination", os.path.join(template, name),
                                os.path.join(self.prefix, name)], check=True)
        open(os.path.join(self.prefix, ".orvane-ready"), "w").close()
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)
        self.env.update(ORVANE_RUN_DIR=self.dir, ORVANE_RUN_EXE=harness.orvane_exe(),
                        ORVANE_RUN_ORVTEST=harness.orvtest_exe())
        self.scripts = []
        self.addCleanup(self._cleanup)

    def _cleanup(self):
        for p in self.scripts:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        # Whatever the script left, ended by its own prefix and process ids.
        self.stop()
        for pid in wine_processes(self.prefix, ""):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        failed = any(t is self for t, _ in getattr(self._outcome.result, "failures", []) +
                     getattr(self._outcome.result, "errors", []))
        if not failed:
            shutil.rmtree(self.dir, ignore_errors=True)
        else:
            print(f"\nrun script logs kept in {self.dir}")

    # ---- the script

    def start(self, *args):
        path = os.path.join(self.dir, f"script-{len(self.scripts)}.log")
        with open(path, "wb") as log:
            p = subprocess.Popen(["bash", SCRIPT, *args], env=self.env, cwd=ROOT, stdin=subprocess.DEVNULL,
                                 stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        p.log_path = path
        self.scripts.append(p)
        return p

    def output(self, p):
        with open(p.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        return subprocess.run(["bash", SCRIPT, "--stop"], env=self.env, cwd=ROOT, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)

    def session(self):
        values = {}
        with open(os.path.join(self.dir, "run-session")) as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                values[key] = value
        return values

    def desktop_env(self):
        env = harness.base_env()
        env.update(WINEPREFIX=self.prefix, DISPLAY=self.display)
        return env

    def windows(self):
        r = subprocess.run([harness.WINE, harness.orvtest_exe(), "list"], env=self.desktop_env(),
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           timeout=30)
        return [json.loads(line) for line in r.stdout.decode("utf-8", "replace").splitlines()
                if line.startswith("{")]

    def titled(self, title):
        return [w for w in self.windows() if w["title"] == title and w["visible"]]

    def wait_for_session(self, p):
        def ready():
            if p.poll() is not None:
                raise AssertionError(f"run.sh ended early (code {p.returncode}):\n{self.output(p)}")
            return os.path.exists(os.path.join(self.dir, "run-session")) and self.session().get("display")
        self.display = harness.wait_until(ready, 60, 0.2, "run.sh to write its session")

    def wait_orvane(self, p):
        def up():
            if p.poll() is not None:
                raise AssertionError(f"run.sh ended early (code {p.returncode}):\n{self.output(p)}")
            return [w for w in self.windows() if w["class"] == "OrvaneMain"]
        harness.wait_until(up, 60, 0.3, "Orvane's main window")

    def assert_still_running(self, when):
        # The old script ended everything within 1.5 s of Orvane's end.
        time.sleep(3)
        for title in ["Demo: page " + n for n in DEMO_PAGES]:
            self.assertTrue(self.titled(title), f"{title} is gone {when}")
        self.assertTrue([w for w in self.windows() if w["class"] == "Notepad"], f"notepad is gone {when}")
        self.assertTrue(wine_processes(self.prefix, "notepad.exe"), f"notepad.exe ended {when}")
        self.assertTrue(wine_processes(self.prefix, "explorer.exe"), f"the desktop ended {when}")

    @staticmethod
    def alive(pid):
        """A zombie, whose parent has not reaped it yet, has ended."""
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                return bool(f.read())
        except OSError:
            return False

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.display}, check=True,
                       timeout=30, stdin=subprocess.DEVNULL)

    # ---- the test

    def test_orvane_ends_alone_and_stop_ends_the_desktop(self):
        p = self.start("--demo")
        self.wait_for_session(p)
        self.wait_orvane(p)

        # The demo: notepad in view, a window on each of four other pages.
        pages = set()
        for n in DEMO_PAGES:
            w = harness.wait_until(lambda: self.titled("Demo: page " + n), 30, 0.3, f"demo window {n}")[0]
            left, top = w["rect"][0], w["rect"][1]
            pages.add((left // 1024, top // 768))
        self.assertEqual(len(pages), 4, f"the demo windows share pages: {pages}")
        self.assertNotIn((0, 0), pages, "a demo window lies on the page in view")
        self.assertTrue(harness.wait_until(lambda: [w for w in self.windows() if w["class"] == "Notepad"],
                                           30, 0.3, "notepad"))
        # The demo keeps the map in sight past its automatic hide (4 s), from
        # when its pointer rests on the tile (under load that can come after
        # the map first hid; resting there brings it back).
        harness.wait_until(lambda: "the pointer rests on the tile" in self.output(p), 30, 0.3,
                           "the demo's pointer on the tile")
        time.sleep(6)
        self.assertTrue([w for w in self.windows() if w["class"] == "Orvane_Lader" and w["visible"]],
                        "the map hid itself during the demo")

        # Orvane's own exit key ends Orvane, and nothing else.
        self.xdotool("keydown", "ctrl", "alt")
        time.sleep(0.5)
        self.xdotool("keydown", "x")
        time.sleep(0.4)
        self.xdotool("keyup", "x", "alt", "ctrl")
        self.assertEqual(p.wait(timeout=60), 0, self.output(p))
        self.assert_still_running("after Ctrl+Alt+X")
        self.assertIn("--stop", self.output(p), "the script does not say how to end the desktop")

        # A second run joins the desktop that is still open; Ctrl-C ends Orvane alone.
        p2 = self.start()
        self.wait_orvane(p2)
        self.assertEqual(self.session()["display"], self.display)
        time.sleep(2)
        os.kill(p2.pid, signal.SIGINT)
        p2.wait(timeout=60)
        self.assertFalse([w for w in self.windows() if w["class"] == "OrvaneMain"],
                         "Orvane still runs after Ctrl-C")
        self.assert_still_running("after Ctrl-C in run.sh")

        # --stop ends the desktop, its programs and the private display.
        xvfb = int(self.session()["xvfb_pid"])
        r = self.stop()
        self.assertEqual(r.returncode, 0, r.stdout)
        harness.wait_until(lambda: not wine_processes(self.prefix, ".exe"), 20, 0.2,
                           "every program of the desktop to end after --stop")
        harness.wait_until(lambda: not self.alive(xvfb), 20, 0.2, "the private Xvfb to end after --stop")


if __name__ == "__main__":
    unittest.main()
