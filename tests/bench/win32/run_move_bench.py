#!/usr/bin/env python3
"""Runs orv_move_bench.exe under Wine in a private desktop (the end-to-end
harness's fresh prefix, Xvfb and taskbar) and prints its lines.

Usage: run_move_bench.py [BENCH_EXE] [--foreign] [N ...]
  --foreign: the windows belong to another process (orvtest open N --tool),
  as other programs' windows do; otherwise to a second thread of the bench.
  BENCH_EXE defaults to build/win32/tests/bench/win32/orv_move_bench.exe;
  ORVTEST_EXE and ORVANE_E2E_WORK are read as by the harness.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402


def main(argv):
    exe = argv[1] if len(argv) > 1 and argv[1].endswith(".exe") else os.path.join(
        ROOT, "build", "win32", "tests", "bench", "win32", "orv_move_bench.exe")
    foreign = "--foreign" in argv[1:]
    counts = [a for a in argv[1:] if not a.endswith(".exe") and a != "--foreign"]
    if not os.path.exists(exe):
        print(f"{exe} is missing: build the Windows configuration first", file=sys.stderr)
        return 2
    session = harness.WineSession("move-bench")
    try:
        session.start()
        runs = [[n] for n in (counts or ["10", "100", "1000"])] if foreign else [counts]
        rc = 0
        for run in runs:
            targets = session.open_targets(int(run[0]), "--tool", timeout=300) if foreign else None
            proc = session.spawn([exe, *(["--foreign"] if foreign else []), *run], "move-bench")
            while True:
                line = proc.out.next(900)
                if line is None:
                    break
                print(line, flush=True)
            proc.wait(60)
            rc = rc or proc.returncode
            if targets:
                targets.proc.kill()
                targets.proc.wait(30)
        return rc
    finally:
        session.stop()
        session.remove()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
