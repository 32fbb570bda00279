#!/usr/bin/env python3
"""Runs orv_journal_bench.exe under Wine in a private desktop (the end-to-end
harness's fresh prefix, Xvfb and taskbar) and prints its lines: for each N,
the page move away and back and the journal write after each, in one run.
It measures and prints; it never fails on a time.

Usage: run_journal_bench.py [BENCH_EXE] [N ...]
  BENCH_EXE defaults to build/win32/tests/bench/win32/orv_journal_bench.exe;
  ORVTEST_EXE and ORVANE_E2E_WORK are read as by the harness.
"""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402


def main(argv):
    args = argv[1:]
    exe = args.pop(0) if args and args[0].endswith(".exe") else os.path.join(
        ROOT, "build", "win32", "tests", "bench", "win32", "orv_journal_bench.exe")
    if not os.path.exists(exe):
        print(f"{exe} is missing: build the Windows configuration first", file=sys.stderr)
        return 2
    session = harness.WineSession("journal-bench")
    try:
        session.start()
        # The journal is written beside the exe: the run's own folder.
        local = os.path.join(session.program_dir, os.path.basename(exe))
        shutil.copy2(exe, local)
        proc = session.spawn([local, *(args or ["100", "1000"])], "journal-bench", cwd=session.program_dir)
        while True:
            line = proc.out.next(900)
            if line is None:
                break
            print(line, flush=True)
        proc.wait(60)
        return proc.returncode
    finally:
        session.stop()
        session.remove()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
