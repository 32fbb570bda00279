"""End-to-end harness: the real orvane.exe under Wine in a private Xvfb.

Each test gets its own X display, its own Wine prefix (a hard-linked copy of
a cached template) and so its own wineserver; nothing is shared with other
runs, and everything is ended by process id.

Configuration comes from the environment (set by ctest):
  ORVANE_EXE        path of orvane.exe
  ORVTEST_EXE       path of orvtest.exe
  ORVANE_E2E_WORK   folder for the cached template prefix and the run folders
  ORVANE_E2E_SHOTS  folder for screenshots
"""

import fcntl
import hashlib
import json
import os
import queue
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
LOCALE = "ja_JP.UTF-8"
DESKTOP = "orvane"
DESKTOP_SIZE = (1024, 768)

_HERE = os.path.dirname(os.path.abspath(__file__))
_DEFAULT_BUILD = os.path.join(_HERE, "..", "..", "build", "win32")

# The virtual desktop is what makes every program of the prefix live in one
# 1024x768 screen; the shell gives it a taskbar and a notification area.
TEMPLATE_REG = f"""REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="{DESKTOP}"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"{DESKTOP}"="{DESKTOP_SIZE[0]}x{DESKTOP_SIZE[1]}"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops\\{DESKTOP}]
"EnableShell"=dword:00000001

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

"""


class InfraError(Exception):
    """Wine or X did not come up: not a fault of the program under test."""


def _path_from_env(name, default):
    value = os.environ.get(name)
    return os.path.abspath(value if value else default)


def orvane_exe():
    return _path_from_env("ORVANE_EXE", os.path.join(_DEFAULT_BUILD, "app", "orvane.exe"))


def orvtest_exe():
    return _path_from_env("ORVTEST_EXE", os.path.join(_DEFAULT_BUILD, "tools", "orvtest.exe"))


def work_dir():
    return _path_from_env("ORVANE_E2E_WORK", os.path.join(_DEFAULT_BUILD, "e2e-work"))


def shots_dir():
    return _path_from_env("ORVANE_E2E_SHOTS", os.path.join(_DEFAULT_BUILD, "e2e-screenshots"))


def wait_until(predicate, timeout=10.0, interval=0.05, message="condition"):
    """Polls predicate until it returns a true value, which is returned.

    Raises AssertionError naming `message` when the deadline passes; a
    callable message is asked then, so it can say what it found.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:.1f} s waiting for "
                                 f"{message() if callable(message) else message}")
        time.sleep(interval)


def windows_path(unix_path):
    """Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class LineReader:
    """Collects the lines of a child's stream on a thread, for reads with deadlines."""

    def __init__(self, stream, echo_prefix=None):
        self.lines = queue.Queue()
        self.history = []
        self._first = threading.Event()  # set at the first line or the end
        self._echo = echo_prefix
        self._thread = threading.Thread(target=self._run, args=(stream,), daemon=True)
        self._thread.start()

    def _run(self, stream):
        try:
            for raw in iter(stream.readline, b""):
                line = raw.decode("utf-8", "replace").rstrip("\r\n")
                self.history.append(line)
                self.lines.put(line)
                self._first.set()
        except (OSError, ValueError):  # closed under us at teardown
            pass
        self.lines.put(None)
        self._first.set()

    def join(self, timeout):
        self._thread.join(timeout)

    def ended_silent(self, timeout):
        """True when the stream ended before its first line; False once a
        line came or when nothing happened within timeout. Reads nothing."""
        self._first.wait(timeout)
        return self._first.is_set() and not self.history

    def next(self, timeout):
        """The next line, or None at end of stream; raises queue.Empty on timeout."""
        return self.lines.get(timeout=timeout)

    def json_until(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        seen = []
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"no {what} within {timeout} s; got {seen!r}")
            try:
                line = self.next(left)
            except queue.Empty:
                continue
            if line is None:
                raise AssertionError(f"stream ended before {what}; got {seen!r}")
            seen.append(line)
            try:
                obj = json.loads(line)
            except ValueError:
                continue
            if predicate(obj):
                return obj


def _run_quiet(args, env, timeout):
    return subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=timeout)


# Helpers print before they end, yet under load a helper's wine process has
# been seen to end with code 1 before its first line, nothing on stderr with
# all debug channels off. Such a start is retried once; each retry is kept in
# this log (with the helper's error channel) so a pattern can be found.
HELPER_WINEDEBUG = "-all,err+all"


def note_helper_restart(who, argv, rc, err_path):
    try:
        with open(err_path, "rb") as f:
            err = f.read()[-2000:].decode(errors="replace").strip()
    except OSError:
        err = "(no stderr file)"
    text = (f"{time.strftime('%Y-%m-%d %H:%M:%S')} {who}: "
            f"helper {argv!r} ended with rc={rc} before its first line; started again. "
            f"stderr: {err or '(empty)'}\n")
    print(f"e2e: {text}", file=sys.stderr, end="", flush=True)
    os.makedirs(work_dir(), exist_ok=True)
    with open(os.path.join(work_dir(), "helper-restarts.log"), "a") as f:
        f.write(text)


def wine_version():
    out = subprocess.run([WINE, "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=30).stdout.decode().strip()
    return out.replace(" ", "_").replace("(", "").replace(")", "").replace("~", "-") or "unknown"


def base_env():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({
        "LANG": LOCALE,
        "LC_ALL": LOCALE,
        "WINEDEBUG": "-all",
        "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
    })
    return env


def template_prefix():
    """The cached template prefix for this wine version and locale, made once."""
    key = hashlib.sha1((wine_version() + LOCALE + TEMPLATE_REG).encode()).hexdigest()[:10]
    root = work_dir()
    os.makedirs(root, exist_ok=True)
    path = os.path.join(root, f"template-{wine_version()}-{LOCALE}-{key}")
    stamp = os.path.join(path, ".orvane-template-ready")
    if os.path.exists(stamp):
        return path
    with open(os.path.join(root, "template.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # parallel test runs make it only once
        if os.path.exists(stamp):
            return path
        shutil.rmtree(path, ignore_errors=True)
        building = tempfile.mkdtemp(prefix="template-building-", dir=root)
        try:
            _make_template(building)
            os.rename(building, path)
        except BaseException:
            shutil.rmtree(building, ignore_errors=True)
            raise
        with open(stamp, "w") as f:
            f.write(wine_version() + "\n")
    return path


def _make_template(prefix):
    env = base_env()
    env["WINEPREFIX"] = prefix
    print(f"e2e: creating template Wine prefix {prefix}", file=sys.stderr, flush=True)
    try:
        r = _run_quiet([WINE, "wineboot", "-i"], env, 300)
        reg = os.path.join(prefix, "orvane-e2e.reg")
        with open(reg, "w", newline="\r\n") as f:
            f.write(TEMPLATE_REG)
        r2 = _run_quiet([WINE, "regedit", "/S", windows_path(reg)], env, 120)
        _run_quiet([WINESERVER, "-w"], env, 120)
    except subprocess.TimeoutExpired as e:
        _run_quiet([WINESERVER, "-k"], env, 60)
        raise InfraError(f"making the template prefix timed out: {e}")
    with open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace") as f:
        user_reg = f.read()
    if f'"{DESKTOP}"="{DESKTOP_SIZE[0]}x{DESKTOP_SIZE[1]}"' not in user_reg:
        raise InfraError("template prefix lacks the desktop settings:\n"
                         + r.stdout.decode(errors="replace") + r2.stdout.decode(errors="replace"))
    # Each run gets its own server folder instead of this one's.
    server_link = os.path.join(prefix, "wineserver")
    if os.path.exists(server_link):
        with open(server_link) as f:
            name = f.read().strip()
        os.remove(server_link)
        if name.startswith("wine-"):
            shutil.rmtree(os.path.join(tempfile.gettempdir(), name), ignore_errors=True)


def end_server(proc):
    """Ends an X server started by the harness: politely, then for good."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(10)


def read_display_number(read_fd, server):
    """The display number an X server started with -displayfd writes once it
    accepts clients."""
    data = b""
    deadline = time.monotonic() + 30
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_fd], [], [], left)[0]:
            raise InfraError(f"{server} did not report a display in 30 s")
        chunk = os.read(read_fd, 64)
        if not chunk:
            raise InfraError(f"{server} ended before reporting a display")
        data += chunk
    return data.decode().strip()


class Xvfb:
    def __init__(self, log_dir, size=DESKTOP_SIZE):
        read_fd, write_fd = os.pipe()
        self.log_path = os.path.join(log_dir, "xvfb.log")
        log = open(self.log_path, "wb")
        w, h = size
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{w}x{h}x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        finally:
            os.close(write_fd)
            log.close()
        # Xvfb writes the display number once it accepts clients.
        try:
            self.display = ":" + read_display_number(read_fd, "Xvfb")
        except InfraError:
            self.stop()
            raise
        finally:
            os.close(read_fd)

    def stop(self):
        end_server(self.proc)


# ---- several monitors

# Wine's virtual desktop is always one monitor and Xvfb's own Xinerama puts
# every screen at 0, 0; a nested X server with Xinerama inside an Xvfb gives
# Wine real monitors side by side (without a desktop, a taskbar or a window
# manager). Screens are (width, height), laid out left to right from 0, 0.
MONITORS = ((1024, 768), (800, 600))


class NestedXinerama:
    """An Xvfb holding an Xephyr whose screens are the monitors; programs use
    the Xephyr display."""

    def __init__(self, log_dir, screens=MONITORS):
        width = sum(w for w, _ in screens) + 64
        height = max(h for _, h in screens) + 64
        self.outer = Xvfb(log_dir, size=(width, height))
        read_fd, write_fd = os.pipe()
        args = ["Xephyr", "-displayfd", str(write_fd), "+xinerama", "-nolisten", "tcp", "-noreset"]
        for w, h in screens:
            args += ["-screen", f"{w}x{h}"]
        env = dict(os.environ, DISPLAY=self.outer.display)
        with open(os.path.join(log_dir, "xephyr.log"), "wb") as log:
            try:
                self.proc = subprocess.Popen(args, pass_fds=(write_fd,), env=env, stdin=subprocess.DEVNULL,
                                             stdout=log, stderr=log, start_new_session=True)
            except OSError as e:
                os.close(write_fd)
                os.close(read_fd)
                self.outer.stop()
                raise InfraError(f"Xephyr did not start ({e}): install xserver-xephyr")
        os.close(write_fd)
        try:
            self.display = ":" + read_display_number(read_fd, "Xephyr")
        except InfraError:
            self.stop()
            raise
        finally:
            os.close(read_fd)

    def stop(self):
        end_server(self.proc)
        self.outer.stop()


class Orvtest:
    """A long-lived `orvtest serve` process: one query costs no wine start-up."""

    def __init__(self, env, exe, log_dir, who="", args=("serve",)):
        self.argv = [WINE, exe, *args]
        self.who = who
        self.env = dict(env, WINEDEBUG=HELPER_WINEDEBUG)
        self.err_path = os.path.join(log_dir, "orvtest-serve.err")
        self.restarted = False
        self._start()
        self.lock = threading.Lock()

    def _start(self):
        with open(self.err_path, "ab") as err:
            self.proc = subprocess.Popen(self.argv, env=self.env, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=err)
        self.out = LineReader(self.proc.stdout)
        self.proc.out = self.out

    def _restart_if_died_at_start(self):
        """Starts the server again, once, when it ended before its first
        answer; True when it did."""
        if self.restarted or self.out.history:
            return False
        try:
            rc = self.proc.wait(10)
        except subprocess.TimeoutExpired:
            return False
        self.restarted = True
        note_helper_restart(self.who, self.argv[1:], rc, self.err_path)
        for stream in (self.proc.stdin, self.proc.stdout):
            try:
                stream.close()
            except OSError:
                pass
        self._start()
        return True

    def _send(self, line, args):
        while True:
            try:
                self.proc.stdin.write(line.encode("utf-8"))
                self.proc.stdin.flush()
                return
            except OSError:  # the server is gone: a broken pipe
                if not self._restart_if_died_at_start():
                    raise AssertionError(f"orvtest serve ended before {args!r}") from None

    def query(self, *args, timeout=20):
        """Runs one command; returns (rc, list of JSON objects)."""
        line = "\t".join(str(a) for a in args) + "\n"
        with self.lock:
            self._send(line, args)
            objs = []
            deadline = time.monotonic() + timeout
            while True:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(f"orvtest {args!r}: no answer within {timeout} s")
                try:
                    text = self.out.next(left)
                except queue.Empty:
                    continue
                if text is None:
                    if self._restart_if_died_at_start():
                        self._send(line, args)
                        continue
                    raise AssertionError(f"orvtest serve ended during {args!r}")
                obj = json.loads(text)
                if obj.get("done"):
                    return obj["rc"], objs
                objs.append(obj)

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass


class Target:
    """An `orvtest open` process with its windows."""

    def __init__(self, proc, reader, windows, pid):
        self.proc = proc
        self.out = reader
        self.windows = windows  # list of {"hwnd", "title", "index"}
        self.pid = pid

    @property
    def hwnds(self):
        return [w["hwnd"] for w in self.windows]


class WineSession:
    """One private desktop: Xvfb, a prefix copy, a keeper and a query helper."""

    # The size of the virtual desktop, pixels; another than the template's
    # is written into this run's own registry copy.
    desktop_size = DESKTOP_SIZE

    def __init__(self, name):
        self.name = name
        self.procs = []
        self.xvfb = None
        self.orvtest = None
        self.server_dir = None
        os.makedirs(work_dir(), exist_ok=True)
        self.dir = tempfile.mkdtemp(prefix="run-", dir=work_dir())
        self.logs = os.path.join(self.dir, "logs")
        os.makedirs(self.logs)
        self.prefix = os.path.join(self.dir, "prefix")
        self.program_dir = os.path.join(self.dir, "program")
        os.makedirs(self.program_dir)
        self.env = base_env()
        self.env["WINEPREFIX"] = self.prefix
        self.env["XDG_CACHE_HOME"] = os.path.join(self.dir, "cache")

    # ---- start and stop

    def start(self):
        template = template_prefix()
        subprocess.run(["cp", "-al", template, self.prefix], check=True)
        # wineserver rewrites registry files in place: a hard link would carry
        # this run's registry into the template and every later run.
        for name in os.listdir(template):
            if name.endswith(".reg"):
                subprocess.run(["cp", "--remove-destination", os.path.join(template, name),
                                os.path.join(self.prefix, name)], check=True)
        if self.desktop_size != DESKTOP_SIZE:
            self._resize_desktop()
        self.xvfb = Xvfb(self.logs, size=self.desktop_size)
        self.env["DISPLAY"] = self.xvfb.display
        keeper = self.spawn_helper([orvtest_exe(), "keeper"], "keeper")
        try:
            keeper.out.json_until(lambda o: o.get("event") == "ready", 60, "keeper ready")
        except AssertionError as e:
            raise InfraError(f"wine did not start: {e}")
        self.orvtest = Orvtest(self.env, orvtest_exe(), self.logs, self.name)
        try:
            wait_until(lambda: any(w["visible"] for w in self.find_windows("Shell_TrayWnd")),
                       60, message="the taskbar Shell_TrayWnd")
        except AssertionError as e:
            raise InfraError(str(e))
        link = os.path.join(self.prefix, "wineserver")
        if os.path.exists(link):
            with open(link) as f:
                self.server_dir = os.path.join(tempfile.gettempdir(), f.read().strip())

    def _resize_desktop(self):
        path = os.path.join(self.prefix, "user.reg")
        with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
            text = f.read()
        old = f'"{DESKTOP}"="{DESKTOP_SIZE[0]}x{DESKTOP_SIZE[1]}"'
        if old not in text:
            raise InfraError("template prefix lacks the desktop size")
        text = text.replace(old, f'"{DESKTOP}"="{self.desktop_size[0]}x{self.desktop_size[1]}"')
        with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
            f.write(text)

    def spawn(self, argv, log_name, stdin=subprocess.DEVNULL, cwd=None, env=None):
        """Starts a Windows program in this session; stdout is read as lines."""
        err = open(os.path.join(self.logs, log_name + ".err"), "ab")
        proc = subprocess.Popen([WINE] + list(argv), env=env or self.env, stdin=stdin,
                                stdout=subprocess.PIPE, stderr=err, cwd=cwd)
        err.close()
        proc.out = LineReader(proc.stdout)
        self.procs.append(proc)
        return proc

    def spawn_helper(self, argv, log_name, timeout=60):
        """Starts an orvtest helper (argv: its exe and arguments) and waits
        up to timeout for its first line, which stays to be read. A helper
        that ends before printing anything is started once more."""
        env = dict(self.env, WINEDEBUG=HELPER_WINEDEBUG)
        proc = self.spawn(argv, log_name, env=env)
        if proc.out.ended_silent(timeout):
            try:
                rc = proc.wait(10)
            except subprocess.TimeoutExpired:
                return proc
            note_helper_restart(self.name, argv, rc, os.path.join(self.logs, log_name + ".err"))
            proc = self.spawn(argv, log_name + ".again", env=env)
        return proc

    def stop(self):
        if self.orvtest:
            self.orvtest.close()
        if self.xvfb:
            # Only this run's prefix: other runs' wine processes stay alone.
            try:
                _run_quiet([WINESERVER, "-k"], self.env, 30)
                _run_quiet([WINESERVER, "-w"], self.env, 30)
            except subprocess.TimeoutExpired:
                print(f"e2e: wineserver of {self.prefix} did not end in time", file=sys.stderr)
            self._kill_strays()
        procs = self.procs + ([self.orvtest.proc] if self.orvtest else [])
        for p in procs:
            if p.poll() is None:
                p.kill()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                pass
            p.out.join(2)
            p.stdout.close()
        if self.xvfb:
            self.xvfb.stop()
        if self.server_dir and os.path.basename(self.server_dir).startswith("wine-"):
            shutil.rmtree(self.server_dir, ignore_errors=True)
        shutil.rmtree(self.prefix, ignore_errors=True)

    def _kill_strays(self):
        """Wine processes started from this run's folder that outlived its
        server: one started just as the server went (a guardian started again,
        say) waits for it forever."""
        mark = os.path.basename(self.dir).encode()
        for name in os.listdir("/proc"):
            if not name.isdigit():
                continue
            try:
                with open(f"/proc/{name}/cmdline", "rb") as f:
                    if mark not in f.read():
                        continue
                os.kill(int(name), signal.SIGKILL)
            except OSError:
                pass

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def diagnostics(self):
        parts = [f"run folder {self.dir}, display {self.env.get('DISPLAY')}"]
        for name in sorted(os.listdir(self.logs)):
            with open(os.path.join(self.logs, name), "rb") as f:
                text = f.read()[-3000:].decode(errors="replace").strip()
            if text:
                parts.append(f"--- {name}\n{text}")
        for p in self.procs:
            parts.append(f"--- {p.args[1:]} rc={p.poll()} stdout tail: {p.out.history[-10:]!r}")
        return "\n".join(parts)

    # ---- windows

    def query(self, *args, timeout=20):
        return self.orvtest.query(*args, timeout=timeout)

    def list_windows(self):
        rc, objs = self.query("list")
        if rc != 0:
            raise AssertionError(f"orvtest list failed: {objs!r}")
        return objs

    def find_windows(self, cls=None, title=None):
        return [w for w in self.list_windows()
                if (cls is None or w["class"] == cls) and (title is None or w["title"] == title)]

    def wait_window(self, cls=None, title=None, timeout=20, visible=None):
        def found():
            ws = [w for w in self.find_windows(cls, title)
                  if visible is None or bool(w["visible"]) == visible]
            return ws[0] if ws else None
        return wait_until(found, timeout, message=f"window class={cls!r} title={title!r}")

    def rect(self, hwnd):
        rc, objs = self.query("rect", hwnd)
        if rc != 0:
            raise AssertionError(f"rect {hwnd}: {objs!r}")
        return tuple(objs[0]["rect"])

    def move(self, hwnd, x, y, *size, asynchronous=False):
        args = ["move", hwnd, x, y, *size] + (["--async"] if asynchronous else [])
        rc, objs = self.query(*args)
        if rc != 0:
            raise AssertionError(f"move {hwnd}: {objs!r}")
        return tuple(objs[0]["rect"])

    def close_window(self, hwnd):
        rc, objs = self.query("close", hwnd)
        return rc == 0

    def metrics(self):
        return self.query("metrics")[1][0]

    def pid_alive(self, pid):
        return bool(self.query("pid-alive", pid)[1][0]["alive"])

    def open_targets(self, n=1, *options, timeout=30):
        """Opens n orvtest windows in one process (options as for `orvtest open`)."""
        proc = self.spawn_helper([orvtest_exe(), "open", str(n), *map(str, options)],
                                 f"targets-{len(self.procs)}", timeout)
        windows = []
        ready = proc.out.json_until(
            lambda o: (o.get("event") == "open" and windows.append(o)) or o.get("event") == "ready"
            or "error" in o, timeout, "target windows")
        if "error" in ready:
            raise AssertionError(f"orvtest open failed: {ready!r}")
        return Target(proc, proc.out, windows, ready["pid"])

    # ---- the program under test

    def start_program(self, exe=None, wait_main=True):
        """Copies orvane.exe into this run's program folder and starts it there."""
        exe = exe or orvane_exe()
        target = os.path.join(self.program_dir, os.path.basename(exe))
        if not os.path.exists(target):
            shutil.copy2(exe, target)
        proc = self.spawn([target], f"orvane-{len(self.procs)}", cwd=self.program_dir)
        if wait_main:
            wait_until(lambda: proc.poll() is not None or self.find_windows("OrvaneMain", "Orvane"),
                       30, message="the main window OrvaneMain")
            if proc.poll() is not None:
                raise AssertionError(f"orvane.exe ended at start with code {proc.returncode}")
        return proc

    def program_file(self, name, encoding=None):
        with open(os.path.join(self.program_dir, name), "rb") as f:
            data = f.read()
        return data.decode(encoding) if encoding else data

    # ---- input and pictures

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True, timeout=30,
                       stdin=subprocess.DEVNULL)

    def keydown(self, *keys):
        self.xdotool("keydown", *keys)

    def keyup(self, *keys):
        self.xdotool("keyup", *keys)

    def press_with(self, modifier, key, hold=0.1):
        """Presses key while modifier is held, as a hand does: the modifier
        first, the key held a moment, and the modifier let go whatever happens."""
        self.keydown(modifier)
        try:
            self.keydown(key)
            time.sleep(hold)
            self.keyup(key)
        finally:
            self.keyup(modifier)

    def mousemove(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def screenshot(self, name):
        os.makedirs(shots_dir(), exist_ok=True)
        path = os.path.join(shots_dir(), name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       timeout=30, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return path


def read_region(png, left, top, right, bottom):
    """The pixels of a region of a picture as rows of (r, g, b)."""
    w, h = right - left, bottom - top
    ppm = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{left}+{top}", "+repage",
                          "-depth", "8", "ppm:-"], check=True, stdout=subprocess.PIPE,
                         timeout=30).stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    data = ppm[pos:]
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def ink_columns(rows, min_contrast=80):
    """The column patterns of the pixels that stand out from the region's most
    common colour (its background), one tuple of row flags per column."""
    counts = {}
    for row in rows:
        for px in row:
            counts[px] = counts.get(px, 0) + 1
    bg = max(counts, key=counts.get)
    cols = []
    for x in range(len(rows[0]) if rows else 0):
        cols.append(tuple(sum(abs(a - b) for a, b in zip(row[x], bg)) >= min_contrast
                          for row in rows))
    return cols


class MonitorsSession(WineSession):
    """A private session on several monitors: no virtual desktop (so no
    taskbar), Wine asking Xinerama for the monitors."""

    def start(self):
        template = template_prefix()
        subprocess.run(["cp", "-al", template, self.prefix], check=True)
        for name in os.listdir(template):
            if name.endswith(".reg"):
                subprocess.run(["cp", "--remove-destination", os.path.join(template, name),
                                os.path.join(self.prefix, name)], check=True)
        self._without_desktop()
        self.xvfb = NestedXinerama(self.logs)
        self.env["DISPLAY"] = self.xvfb.display
        keeper = self.spawn_helper([orvtest_exe(), "keeper"], "keeper")
        try:
            keeper.out.json_until(lambda o: o.get("event") == "ready", 60, "keeper ready")
        except AssertionError as e:
            raise InfraError(f"wine did not start: {e}")
        self.orvtest = Orvtest(self.env, orvtest_exe(), self.logs, self.name)
        link = os.path.join(self.prefix, "wineserver")
        if os.path.exists(link):
            with open(link) as f:
                self.server_dir = os.path.join(tempfile.gettempdir(), f.read().strip())

    def focus_x(self, title):
        """Gives the X keyboard focus to the Wine window of that exact title.
        Without a window manager nothing else does, and keys reach Wine (and
        the key state every Wine process reads) only through a focused window."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=self.env, timeout=30,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout.split()
        if not out:
            raise AssertionError(f"no X window named {title!r}")
        self.xdotool("windowfocus", "--sync", out[0])

    def _without_desktop(self):
        # The registry file of this run's own copy, before any wine process
        # reads it: no default desktop, and the monitors from Xinerama.
        path = os.path.join(self.prefix, "user.reg")
        with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
            text = f.read()
        nl = "\r\n" if "\r\n" in text else "\n"
        text = text.replace(f'"Desktop"="{DESKTOP}"{nl}', "")
        text += f"{nl}[Software\\\\Wine\\\\X11 Driver] 1700000000{nl}\"UseXRandR\"=\"N\"{nl}"
        with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
            f.write(text)


class WineTestCase(unittest.TestCase):
    """A test with its own private desktop in self.wine."""

    # The kind of session each test gets.
    session_class = WineSession

    def setUp(self):
        for exe in (orvtest_exe(),):
            if not os.path.exists(exe):
                self.fail(f"{exe} is missing: build the Windows configuration first")
        name = self.id().split(".", 1)[-1]
        for attempt in (1, 2):
            session = self.session_class(name)
            try:
                session.start()
                break
            except InfraError as e:
                print(f"\ne2e: infrastructure failure (attempt {attempt}) in {name}: {e}\n"
                      f"{session.diagnostics()}", file=sys.stderr, flush=True)
                session.stop()
                session.remove()
                if attempt == 2:
                    raise
            except BaseException:
                print(f"\ne2e: the session of {name} did not start:\n{session.diagnostics()}",
                      file=sys.stderr, flush=True)
                session.stop()
                session.remove()
                raise
        self.wine = session
        self.addCleanup(self._finish, name)

    def _finish(self, name):
        try:
            self.wine.screenshot(name + ".end")
        except Exception as e:  # a picture is a help, not a result
            print(f"e2e: no final screenshot: {e}", file=sys.stderr)
        failed = self._failed()
        if failed:
            print(f"\ne2e diagnostics for {name}:\n{self.wine.diagnostics()}", file=sys.stderr)
        self.wine.stop()
        if not failed:
            self.wine.remove()

    def _failed(self):
        # Cleanups run before the result is final; look at what was recorded
        # so far (the result lists from 3.11 on, the outcome's own before).
        outcome = getattr(self, "_outcome", None)
        if outcome is None:
            return False
        result = getattr(outcome, "result", None)
        recorded = list(getattr(result, "errors", [])) + list(getattr(result, "failures", []))
        if any(getattr(t, "test_case", t) is self for t, _ in recorded):
            return True
        return any(exc is not None for _, exc in getattr(outcome, "errors", []))


class ProgramTestCase(WineTestCase):
    """A test of orvane.exe itself: it fails at once, naming the exe, when the
    program is not built."""

    def setUp(self):
        if not os.path.exists(orvane_exe()):
            self.fail(f"{orvane_exe()} is missing: the program is not built")
        super().setUp()

    def fg(self):
        """The foreground window as the system reports it."""
        return self.wine.query("fg")[1][0].get("hwnd")

    def hold_modifiers_a_while(self, *mods):
        """Presses the modifiers and waits as a user does before the key: a
        few poll ticks. The keyboard stays where it is: the program's keys are
        system hotkeys."""
        self.wine.keydown(*mods)
        time.sleep(0.5)

    def hold_hotkey(self, key, *extra_mods, press=0.3):
        """Ctrl+Alt (+extra) held a while, then `key` pressed for `press`
        seconds (0.3 s: well inside the 0.7 s before a held key repeats)."""
        mods = ["ctrl", "alt", *extra_mods]
        try:
            self.hold_modifiers_a_while(*mods)
            self.wine.keydown(key)
            time.sleep(press)
            self.wine.keyup(key)
        finally:
            self.wine.keyup(*reversed(mods))

    def open_system_menu(self, icon_window):
        """Ctrl+Alt held a while, then M opens the system menu over the icon
        window `icon_window` (the tests' settings file makes M the menu key:
        Ctrl+Alt+F10 never reaches Wine). Returns the popup window."""
        try:
            self.hold_modifiers_a_while("ctrl", "alt")
            self.wine.keydown("m")
            time.sleep(0.3)
            self.wine.keyup("m")
        finally:
            self.wine.keyup("alt", "ctrl")
        return self.wine.wait_window("#32768", visible=True, timeout=10)

    def write_ini(self, *lines):
        """Writes the program's orvane.ini as the program reads it (code page 932, CR LF)."""
        with open(os.path.join(self.wine.program_dir, "orvane.ini"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


class DialogDriving:
    """Finds and works the controls of the program's dialogs, as another
    process reads them (the query server's "children")."""

    def children(self, parent):
        rc, objs = self.wine.query("children", parent)
        if rc != 0:
            raise AssertionError(f"children of {parent}: {objs!r}")
        # Lines of list items come between the windows; only windows here.
        return [o for o in objs if "class" in o]

    def visible_texts(self, parent):
        return [c["text"] for c in self.children(parent) if c["visible"]]

    def child(self, parent, text, cls=None):
        found = [c for c in self.children(parent)
                 if c["text"] == text and c["visible"] and (cls is None or c["class"] == cls)]
        if not found:
            raise AssertionError(f"no visible child {text!r} of {parent}: {self.visible_texts(parent)}")
        return found[0]

    def click_child(self, c):
        left, top, right, bottom = c["rect"]
        self.wine.click((left + right) // 2, (top + bottom) // 2)

    def key(self, *keys):
        for k in keys:
            self.wine.keydown(k)
            time.sleep(0.05)
            self.wine.keyup(k)
            time.sleep(0.05)
