#!/usr/bin/env python3
"""One full map paint under Wine, in a private desktop of the end-to-end
harness, over 10, 100 and 1000 windows of another process. Prints the bench's
own lines; it measures and never fails on a time.

Usage: run_map_paint_bench.py --bench EXE [--reps R] [N ...]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "e2e"))

import harness  # noqa: E402


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--bench", required=True)
    p.add_argument("--reps", type=int, default=200)
    p.add_argument("counts", nargs="*", type=int, default=[10, 100])
    args = p.parse_args()
    for n in args.counts:
        s = harness.WineSession(f"map-paint-{n}")
        s.start()
        try:
            s.open_targets(n, "--w", 200, "--h", 150, "--step", 7, timeout=120)
            proc = s.spawn([os.path.abspath(args.bench), str(args.reps)], f"map-paint-{n}")
            proc.wait(300)
            print("\n".join(line for line in proc.out.history if line.startswith("map-paint")), flush=True)
        finally:
            s.stop()
            s.remove()


if __name__ == "__main__":
    main()
